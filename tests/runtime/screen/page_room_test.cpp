// A reader who scrolls a page down has most of the window for it: on a
// topic page and a week page, at four phone sizes and at the smallest and
// the largest text, after the mouse wheel moves the page as it does in the
// window, at least three quarters of the window above the banner is page.
// The room is counted by asking the laid-out screen, one row of units at a
// time, what a finger there would drag; so a bar that is still in the way
// (or a control laid over it) counts against the page. And any scroll up
// brings the bars back, where they were.
#include <gtest/gtest.h>

#include <SDL_ttf.h>

#include <string>
#include <vector>

#include "runtime/screen/screen.h"
#include "runtime/sdl/render/fonts.h"
#include "runtime/view/ad_geometry.h"
#include "tests/support/app_harness.h"

namespace cradle {
namespace {

struct Size {
    int w, h;
};
constexpr Size sizes[] = {{320, 360}, {360, 720}, {720, 360}, {412, 915}};
constexpr int percents[] = {100, 200};

struct Page {
    const char* name;
    std::vector<const char*> taps; // what opens it
    const char* scroll;            // its scroll view
};
const Page pages[] = {
    {"topic", {"Topic_BabyDevelopment"}, "Scroll_BabyDevelopment"},
    {"week", {"Topic_WeekByWeek", "Week05_Select"}, "Week05_Scroll"},
};

class PageRoom : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_EQ(TTF_Init(), 0); }
    static void TearDownTestSuite() { TTF_Quit(); }

    // Wheel notches with the pointer over the middle of what shows of the
    // page, a frame apart, then frames until nothing moves by itself.
    static void wheel(Screen& screen, std::uint32_t scroll, float notches, std::uint32_t& now) {
        const float step = notches > 0 ? 1.0f : -1.0f;
        for (float done = 0; done != notches; done += step) {
            const Rect shows = screen.view().layout().at(scroll).clip;
            now += 16;
            screen.apply(
                {InputEvent::Kind::wheel, shows.x + shows.w / 2, shows.y + shows.h / 2, step}, now);
            screen.tick(now);
            screen.lay_out();
        }
        for (int i = 0; i < 1000 && screen.next_wake(now) >= 0; ++i) {
            now += 16;
            screen.tick(now);
            screen.lay_out();
        }
        EXPECT_LT(screen.next_wake(now), 0) << "still moving after the frames";
    }

    // Of the rows above the banner, the share where a finger would drag the
    // page's scroll view.
    static float page_share(const Screen& screen, std::uint32_t scroll) {
        const View& view = screen.view();
        const Layout& layout = view.layout();
        const int rows = static_cast<int>(layout.height() - layout.reserved_bottom());
        int page = 0;
        for (int y = 0; y < rows; ++y) {
            if (view.scroll_at(layout.width() / 2, static_cast<float>(y) + 0.5f) == scroll) ++page;
        }
        return static_cast<float>(page) / static_cast<float>(rows);
    }

    FontLibrary fonts{default_font_folder()};
};

TEST_F(PageRoom, AfterAWheelDownThreeQuartersOfTheWindowIsPageAndAWheelUpBringsTheBarsBack) {
    for (const Page& page : pages) {
        for (const Size size : sizes) {
            for (const int percent : percents) {
                SCOPED_TRACE(std::string(page.name) + " at " + std::to_string(size.w) + "x" +
                             std::to_string(size.h) + ", text " + std::to_string(percent));
                auto app = testing::AppHarness::shipped();
                app->start();
                app->runtime().reading().set_text_size(percent);
                app->frame();
                for (const char* control : page.taps) app->tap(control);
                app->frame();
                const std::uint32_t scroll = app->runtime().graph().find(page.scroll).index;
                Screen screen(app->runtime(), fonts);
                screen.lay_out(static_cast<float>(size.w), static_cast<float>(size.h));
                ASSERT_GT(screen.view().layout().reserved_bottom(), 0) << "no banner shown";
                const float at_first = page_share(screen, scroll);
                const Rect bar = screen.view()
                                     .layout()
                                     .at(app->runtime().graph().find("CategoriesBar").index)
                                     .rect;

                std::uint32_t now = 1000;
                wheel(screen, scroll, -4, now); // down the page: the wheel turned towards you
                EXPECT_GE(page_share(screen, scroll), 0.75f) << "at first " << at_first;

                wheel(screen, scroll, 1, now);
                EXPECT_FLOAT_EQ(page_share(screen, scroll), at_first);
                const Rect back = screen.view()
                                      .layout()
                                      .at(app->runtime().graph().find("CategoriesBar").index)
                                      .rect;
                EXPECT_FLOAT_EQ(back.y, bar.y);
            }
        }
    }
}

} // namespace
} // namespace cradle
