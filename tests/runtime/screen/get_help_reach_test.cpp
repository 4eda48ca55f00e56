// "Get help now" is one tap away on every screen a reader can be on: from
// each, a finger on the control that shows there, laid out with the real
// fonts and delivered as SDL's touch events, opens the help screen with no
// ad on the way, and its Close puts every flag back as it was.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_ttf.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/tour.h"
#include "runtime/screen/screen.h"
#include "runtime/sdl/platform/event_translation.h"
#include "runtime/sdl/platform/sdl_phone.h"
#include "runtime/sdl/render/fonts.h"
#include "runtime/view/ad_geometry.h"
#include "runtime/view/input/pointer_input.h"
#include "runtime/view/layout.h"
#include "tests/support/app_harness.h"

namespace cradle {
namespace {

using Lines = std::vector<std::string>;

struct Size {
    int w, h;
};
constexpr Size sizes[] = {{320, 360}, {360, 360}, {360, 720}, {720, 360}, {1280, 900}};

class GetHelpReach : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_EQ(TTF_Init(), 0); }
    static void TearDownTestSuite() { TTF_Quit(); }

    // The screens a reader can stand on: every tour stop but what covers
    // them all (the quit question, an interstitial) and the help screen.
    static std::vector<TourStop> reading_stops() {
        std::vector<TourStop> stops;
        for (const TourStop& stop : tour_stops()) {
            if (stop.name == "quit" || stop.name == "interstitial" || stop.name.starts_with("help"))
                continue;
            stops.push_back(stop);
        }
        return stops;
    }

    std::unique_ptr<testing::AppHarness> at(const TourStop& stop) {
        auto app = testing::AppHarness::shipped_at(stop);
        app->take();
        return app;
    }

    static std::vector<bool> flags(const Runtime& runtime) {
        std::vector<bool> out;
        for (std::size_t e = 0; e < runtime.description().elements.size(); ++e)
            out.push_back(runtime.graph().at({static_cast<std::uint32_t>(e)}).own_flag);
        return out;
    }

    // A finger down and up at (x, y), as SDL reports a touch, through the
    // window's own translation and screen.
    static void touch(Screen& screen, Size size, float x, float y) {
        const Uint32 types[] = {SDL_FINGERDOWN, SDL_FINGERUP};
        std::uint32_t now = 1000;
        for (const Uint32 type : types) {
            SDL_Event e{};
            e.type = type;
            e.tfinger.touchId = 7;
            e.tfinger.fingerId = 1;
            e.tfinger.x = x / static_cast<float>(size.w);
            e.tfinger.y = y / static_cast<float>(size.h);
            now += 60;
            screen.apply(translate(e, static_cast<float>(size.w), static_cast<float>(size.h)), now);
        }
    }

    static void lay_out(View& view, Runtime& runtime, Size size) {
        view.update(runtime.graph(), runtime.ads(), static_cast<float>(size.w),
                    static_cast<float>(size.h));
    }

    FontLibrary fonts{default_font_folder()};
};

TEST_F(GetHelpReach, OneTapFromEveryScreenOpensHelpWithNoAdAndCloseRestoresEveryFlag) {
    // The screens that must have it: the home menu, every topic and week
    // page, and both side sheets.
    std::set<std::string> required = {"home", "side-menu-one", "side-menu-two"};
    for (const char* topic :
         {"week-by-week", "antenatal-care", "childbirth", "birth-control", "newborn-baby",
          "baby-development", "child-health", "infertility", "exercises", "pregnancy-diet",
          "pregnancy-planning", "ten-tips-for-women", "signs-and-symptoms"})
        required.insert(std::string("topic-") + topic);
    for (int week = 1; week <= 39; ++week) {
        char name[16];
        std::snprintf(name, sizeof name, "week-%02d", week);
        required.insert(name);
    }

    for (const TourStop& stop : reading_stops()) {
        required.erase(stop.name);
        // One app for all sizes: each round ends where it began, as it checks.
        auto app = at(stop);
        Runtime& runtime = app->runtime();
        for (const Size size : sizes) {
            SCOPED_TRACE(stop.name + " at " + std::to_string(size.w) + "x" +
                         std::to_string(size.h));
            const SceneDescription& scene = runtime.description();
            Screen screen(runtime, fonts);
            screen.lay_out(static_cast<float>(size.w), static_cast<float>(size.h));
            const View& view = screen.view();
            const Layout& layout = view.layout();

            // The "Get help now" control a finger at its centre reaches.
            std::optional<std::uint32_t> control;
            Rect rect;
            for (std::uint32_t e = 0; e < layout.size(); ++e) {
                const Layout::Placed& p = layout.at(e);
                if (!p.visible || scene.elements[e].type != "button" ||
                    scene.elements[e].text != "Get help now")
                    continue;
                const float x = p.clip.x + p.clip.w / 2, y = p.clip.y + p.clip.h / 2;
                if (p.clip.w >= 48 && p.clip.h >= 48 && view.hit(x, y) == e) {
                    control = e;
                    rect = p.clip;
                    break;
                }
            }
            ASSERT_TRUE(control.has_value()) << "no 'Get help now' in reach";
            EXPECT_GE(rect.x, 0);
            EXPECT_LE(rect.right(), static_cast<float>(size.w));
            EXPECT_LE(rect.bottom(), static_cast<float>(size.h) - banner_strip(runtime.ads()));

            const std::vector<bool> before = flags(runtime);
            touch(screen, size, rect.x + rect.w / 2, rect.y + rect.h / 2);
            const Lines opened = app->take();
            EXPECT_EQ(testing::lines_starting(opened, "op "), Lines{"op Help.open"});
            EXPECT_TRUE(testing::lines_starting(opened, "ads").empty());
            ASSERT_TRUE(app->active("HelpLayer"));

            // The help screen is what shows now: its Close is in reach.
            screen.lay_out(static_cast<float>(size.w), static_cast<float>(size.h));
            const Layout::Placed& close = layout.at(runtime.graph().find("HelpClose").index);
            ASSERT_TRUE(close.visible);
            const float cx = close.clip.x + close.clip.w / 2, cy = close.clip.y + close.clip.h / 2;
            ASSERT_EQ(view.hit(cx, cy), runtime.graph().find("HelpClose").index);
            // The control that opened it lies under the help screen now.
            EXPECT_NE(view.hit(rect.x + rect.w / 2, rect.y + rect.h / 2), control);
            touch(screen, size, cx, cy);
            EXPECT_EQ(testing::lines_starting(app->take(), "op "), Lines{"op Help.close"});
            EXPECT_EQ(flags(runtime), before);
        }
    }
    EXPECT_TRUE(required.empty()) << "the tour has no stop " << *required.begin();
}

// On the help screen nothing of the screen beneath takes a tap: every point
// of the window reaches a control of the help screen or nothing.
TEST_F(GetHelpReach, TheHelpScreenCoversEverythingBeneathIt) {
    const TourStop from_page{"page", "ads fill no\nframe\ntap Topic_ChildBirth\ntap "
                                     "CategoriesHelpButton\nframe\n"};
    for (const Size size : sizes) {
        SCOPED_TRACE(std::to_string(size.w) + "x" + std::to_string(size.h));
        auto app = at(from_page);
        Runtime& runtime = app->runtime();
        ASSERT_TRUE(app->active("HelpLayer"));
        View view(runtime.description(), fonts);
        lay_out(view, runtime, size);
        const std::uint32_t layer = runtime.graph().find("HelpLayer").index;
        for (float y = 1; y < static_cast<float>(size.h); y += 23) {
            for (float x = 1; x < static_cast<float>(size.w); x += 23) {
                const std::optional<std::uint32_t> hit = view.hit(x, y);
                if (!hit) continue;
                bool inside = false;
                for (std::size_t a = *hit; a != ElementDescription::no_parent;
                     a = runtime.description().elements[a].parent)
                    inside = inside || a == layer;
                EXPECT_TRUE(inside)
                    << runtime.description().elements[*hit].id << " at " << x << "," << y;
            }
        }
    }
}

// The window's phone: only the phone platforms SDL names can dial; the
// desktops this suite runs on cannot, so a tel: address never opens there.
TEST(SdlPhoneTest, OnlyAPhoneCanDial) {
    const struct {
        const char* platform;
        bool can;
    } cases[] = {{"Android", true},   {"iOS", true},      {"Linux", false},   {"Windows", false},
                 {"Mac OS X", false}, {"android", false}, {"Unknown", false}, {"", false}};
    for (const auto& c : cases)
        EXPECT_EQ(SdlPhone::platform_can_dial(c.platform), c.can) << c.platform;
    SdlPhone phone;
    EXPECT_FALSE(phone.can_dial()) << SDL_GetPlatform();
}

} // namespace
} // namespace cradle
