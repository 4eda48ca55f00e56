// The week list marks the reader's week once the card knows it: a screen
// reader hears "Week 20, your week" where it heard "Week 20", and the tile
// is painted apart from its neighbours, its ring and its number standing
// out at the contrasts the rest of the app keeps, in both looks.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "runtime/io/png_reader.h"
#include "tests/support/app_harness.h"
#include "tests/support/contrast.h"
#include "tests/support/run_program.h"

namespace cradle {
namespace {

using testing::AppHarness;

// Without ads, so that no interstitial comes between the taps home and back.
struct Weeks {
    std::unique_ptr<AppHarness> app = AppHarness::shipped(AdNetworkChoice::none);
    Weeks() {
        app->runtime().set_today({2027, 1, 15});
        app->runtime().region().set_country("GB");
        app->start();
        app->frame();
    }
    // Sets the due date as typed, then opens the week list.
    void due(const std::string& typed) {
        app->press(app->active("WeekAdd") ? "WeekAdd" : "WeekChange");
        app->press("WeekEntryTyped");
        app->type(typed);
        app->press("WeekEntryDone");
        app->press("Topic_WeekByWeek");
    }
    // The week selectors' names as a screen reader hears them, in order.
    std::vector<std::string> selectors() {
        std::vector<std::string> out;
        for (const SemanticNode& node : app->semantics().nodes)
            if (node.role == SemanticRole::button && node.name.rfind("Week ", 0) == 0 &&
                node.name.size() <= std::string("Week 39, your week").size())
                out.push_back(node.name);
        return out;
    }
    void home() { app->press("HomeButton"); }
};

std::vector<std::string> weeks_with(int yours) {
    std::vector<std::string> out;
    for (int week = 1; week <= 39; ++week)
        out.push_back("Week " + std::to_string(week) + (week == yours ? ", your week" : ""));
    return out;
}

TEST(YourWeek, TheReadersWeekIsNamedSoAndFollowsTheDate) {
    Weeks w;
    w.app->press("Topic_WeekByWeek");
    EXPECT_EQ(w.selectors(), weeks_with(0)) << "no date, no week marked";
    w.home();
    w.due("01/06/2027"); // 20+3
    EXPECT_EQ(w.selectors(), weeks_with(20));
    w.home();
    w.due("08/06/2027"); // 19+3
    EXPECT_EQ(w.selectors(), weeks_with(19));
    // The marked selector opens its week as the plain one does.
    const std::vector<std::string> tapped = w.app->press("Week19_Yours");
    EXPECT_NE(std::find(tapped.begin(), tapped.end(), "op Weeks.Week19Button"), tapped.end());

    // From 40+0 the weeks have no page of their own: nothing marked; nor
    // once the date is forgotten.
    Weeks due;
    due.due("01/06/2027");
    due.home();
    due.due("15/01/2027");
    EXPECT_EQ(due.selectors(), weeks_with(0));
    Weeks forgot;
    forgot.due("01/06/2027");
    forgot.home();
    forgot.app->press("WeekForget");
    forgot.app->press("WeekForgetConfirm");
    forgot.app->press("Topic_WeekByWeek");
    EXPECT_EQ(forgot.selectors(), weeks_with(0));
}

struct Picture {
    RgbaPicture png;
    Color at(int x, int y) const {
        const std::uint8_t* p = &png.pixels[(y * png.width + x) * 4];
        return Color{p[0], p[1], p[2], 255};
    }
};

// A rect from `--layout`'s "rect <id> x y w h" lines.
struct Box {
    int x = 0, y = 0, w = 0, h = 0;
};
Box box_of(const std::string& layout, const std::string& id) {
    std::istringstream lines(layout);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        std::string rect, name;
        Box b;
        if (words >> rect >> name >> b.x >> b.y >> b.w >> b.h && rect == "rect" && name == id)
            return b;
    }
    ADD_FAILURE() << "no rect for " << id;
    return {};
}

TEST(YourWeek, TheMarkedTileIsPaintedApartWithItsRingAndNumberInContrast) {
    const std::string folder = testing::make_temp_folder("your_week_pixels");
    testing::write_file(folder + "/weeks.script",
                        "frame\ntap WeekAdd\npress WeekEntryTyped\ntype 01/06/2027\n"
                        "press WeekEntryDone\ntap Topic_WeekByWeek\nframe\n");
    for (bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        std::vector<std::string> args = {"--today", "2027-01-15", "--country",
                                         "GB",      "--script",   folder + "/weeks.script"};
        if (dark) args.push_back("--dark");
        std::vector<std::string> layout_args = args;
        layout_args.insert(layout_args.begin(), "--layout");
        const testing::ProgramResult layout = testing::run_cradle(layout_args);
        ASSERT_EQ(layout.exit_code, 0) << layout.err;
        const std::string png_path = folder + (dark ? "/dark.png" : "/light.png");
        std::vector<std::string> shot_args = args;
        shot_args.insert(shot_args.begin(), {"--screenshot", png_path});
        const testing::ProgramResult shot = testing::run_cradle(shot_args);
        ASSERT_EQ(shot.exit_code, 0) << shot.err;

        std::ifstream in(png_path, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)),
                                std::istreambuf_iterator<char>());
        Picture p;
        std::string error;
        ASSERT_TRUE(decode_png(bytes, 1u << 22, p.png, error)) << error;

        const Box yours = box_of(layout.out, "Week20_Yours");
        const Box plain = box_of(layout.out, "Week19_Select");
        // Inside each tile, off its number: its fill. Just inside its edge,
        // along the middle of the left side: its ring. Beside it: the page.
        const Color fill = p.at(yours.x + 8, yours.y + yours.h / 2);
        const Color plain_fill = p.at(plain.x + 8, plain.y + plain.h / 2);
        const Color ring = p.at(yours.x + 1, yours.y + yours.h / 2);
        const Color page = p.at(yours.x - 4, yours.y + yours.h / 2);
        EXPECT_GE(testing::contrast(fill, plain_fill), 3.0) << "stands apart from the others";
        EXPECT_GE(testing::contrast(ring, page), 3.0) << "its ring against the page";
        // Its number: the most contrasting pixel inside the tile's middle.
        double number = 1;
        for (int y = yours.y + 12; y < yours.y + yours.h - 12; ++y)
            for (int x = yours.x + 12; x < yours.x + yours.w - 12; ++x)
                number = std::max(number, testing::contrast(p.at(x, y), fill));
        EXPECT_GE(number, 4.5) << "its number on its fill";
    }
}

} // namespace
} // namespace cradle
