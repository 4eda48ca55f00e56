// The ad network at its worst: never filling, filling late, losing a loaded
// ad before it is shown, and covering the screen while a finger is down.
// The app must never wait on it and every control must keep working.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_ttf.h>

#include "runtime/ad_networks/simulated_ad_network.h"
#include "runtime/screen/screen.h"
#include "runtime/sdl/platform/event_translation.h"
#include "runtime/sdl/render/fonts.h"
#include "runtime/view/ad_geometry.h"
#include "runtime/view/input/pointer_input.h"
#include "tests/support/app_harness.h"

namespace cradle {
namespace {

using Lines = std::vector<std::string>;

class AdFaultsTest : public ::testing::Test {
protected:
    void SetUp() override {
        app = testing::AppHarness::shipped();
        ASSERT_NE(app, nullptr);
    }

    // The harness's runtime runs on the simulated network, which can be made
    // to fail a load.
    SimulatedAdNetwork& ads() { return dynamic_cast<SimulatedAdNetwork&>(app->runtime().ads()); }

    // Both shipped paths that ask for an interstitial, as taps; each must be
    // delivered. Returns the trace.
    Lines open_and_go_home() {
        Lines all;
        for (const char* op : {"Main.WeekByWeek_Buttn", "Main.BackToHome_Button", "Main.Button_Two",
                               "Main.Button_One"}) {
            Lines got = app->call(op);
            all.insert(all.end(), got.begin(), got.end());
            got = app->frame();
            all.insert(all.end(), got.begin(), got.end());
        }
        return all;
    }

    std::unique_ptr<testing::AppHarness> app;
};

TEST_F(AdFaultsTest, ANetworkThatNeverFillsShowsNothingAndBlocksNothing) {
    ads().set_fill(false);
    app->start();
    for (int round = 0; round < 50; ++round) {
        SCOPED_TRACE(round);
        const Lines trace = open_and_go_home();
        EXPECT_FALSE(ads().covering());
        EXPECT_TRUE(testing::lines_starting(trace, "note tap-ignored").empty());
        EXPECT_TRUE(testing::lines_starting(trace, "error").empty());
        // Every show asked, was told no, and went on in the same call.
        EXPECT_EQ(testing::lines_starting(trace, "ads interstitial-ready no").size(), 2u);
        EXPECT_TRUE(testing::lines_starting(trace, "ads interstitial-ready yes").empty());
        EXPECT_EQ(ads().interstitial(), SimulatedAdNetwork::Interstitial::loading);
    }
    // The controls still did their work: the last call left the first pane.
    EXPECT_TRUE(app->flag("Categories") || app->flag("HomeMenu"));
    EXPECT_FALSE(app->runtime().ended());
}

TEST_F(AdFaultsTest, ALateFillIsShownByTheNextShow) {
    ads().set_fill(false);
    app->start();
    app->call("Main.Button_Two");
    for (int i = 0; i < 1000; ++i) app->frame();
    EXPECT_TRUE(ads().load_pending());
    EXPECT_FALSE(ads().covering());
    ads().set_fill(true);
    app->frame();
    EXPECT_EQ(ads().interstitial(), SimulatedAdNetwork::Interstitial::ready);
    const Lines shown = app->call("Main.Button_Two");
    EXPECT_EQ(testing::lines_starting(shown, "ads interstitial-ready"),
              Lines{"ads interstitial-ready yes"});
    EXPECT_TRUE(ads().covering());
    // The back key belongs to the ad while it covers.
    EXPECT_TRUE(app->press_back() == Lines{"note ads-closed"});
    EXPECT_FALSE(ads().covering());
    const Lines after = app->frame();
    EXPECT_TRUE(testing::lines_starting(after, "show QuitPanel").empty());
}

TEST_F(AdFaultsTest, AnAdLostBetweenLoadAndShowShowsNothing) {
    app->start();
    app->frame();
    ASSERT_EQ(ads().interstitial(), SimulatedAdNetwork::Interstitial::ready);
    ads().set_ready(false);
    const Lines trace = app->call("Main.BackToHome_Button");
    EXPECT_EQ(testing::lines_starting(trace, "ads interstitial-ready"),
              Lines{"ads interstitial-ready no"});
    EXPECT_FALSE(ads().covering());
    EXPECT_TRUE(app->flag("HomeMenu"));
    EXPECT_TRUE(testing::lines_starting(trace, "error").empty());
    // The show asked again, so a later fill is there for the next one.
    app->frame();
    app->call("Main.BackToHome_Button");
    EXPECT_TRUE(ads().covering());
}

TEST_F(AdFaultsTest, AFailedLoadIsRequestedAgainByTheNextShow) {
    app->start(); // asks for the first interstitial
    ASSERT_TRUE(ads().load_pending());
    ads().fail_load();
    app->frame();
    EXPECT_EQ(ads().interstitial(), SimulatedAdNetwork::Interstitial::none);
    app->call("Main.Button_Two");
    EXPECT_FALSE(ads().covering());
    EXPECT_TRUE(ads().load_pending());
    app->frame();
    app->call("Main.Button_Two");
    EXPECT_TRUE(ads().covering());
}

// The window's pointer handling over the shipped screens while an ad covers.
class CoveredPointerTest : public AdFaultsTest {
protected:
    static void SetUpTestSuite() { ASSERT_EQ(TTF_Init(), 0); }
    static void TearDownTestSuite() { TTF_Quit(); }

    void SetUp() override {
        AdFaultsTest::SetUp();
        app->start();
        app->frame();
        screen = std::make_unique<Screen>(app->runtime(), fonts);
        view = &screen->view();
        input = &screen->pointer();
        relayout();
        app->take();
    }
    void relayout() { screen->lay_out(360, 720); }

    Rect rect_of(const char* id) {
        return view->layout().at(app->runtime().graph().find(id).index).rect;
    }
    void feed(Uint32 type, float x, float y, std::uint32_t now) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = static_cast<int>(x);
        e.button.y = static_cast<int>(y);
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = static_cast<int>(x);
            e.motion.y = static_cast<int>(y);
        }
        screen->apply(translate(e, 360, 720), now);
    }

    FontLibrary fonts{default_font_folder()};
    std::unique_ptr<Screen> screen;
    View* view = nullptr;
    PointerInput* input = nullptr;
};

TEST_F(CoveredPointerTest, APressBeganBeforeTheAdCoveredDoesNotTapThroughIt) {
    const std::uint32_t control = [&] {
        for (std::uint32_t i = 0; i < app->runtime().graph().size(); ++i) {
            if (!app->runtime().description().elements[i].taps.empty() &&
                app->runtime().graph().is_active({i}) && view->layout().at(i).rect.w > 0)
                return i;
        }
        return ElementHandle::none;
    }();
    ASSERT_NE(control, ElementHandle::none);
    const Rect r = view->layout().at(control).rect;
    const float x = r.x + r.w / 2, y = r.y + r.h / 2;
    const Rect close = interstitial_close(view->layout());
    ASSERT_FALSE(close.contains(x, y));

    feed(SDL_MOUSEBUTTONDOWN, x, y, 0);
    app->call("AdManager.ShowVideo");
    ASSERT_TRUE(ads().covering());
    app->take();
    feed(SDL_MOUSEBUTTONUP, x, y, 10);
    EXPECT_TRUE(testing::lines_starting(app->take(), "op ").empty());
    // A drag and a wheel over the cover move nothing beneath it.
    feed(SDL_MOUSEBUTTONDOWN, 180, 600, 20);
    feed(SDL_MOUSEMOTION, 180, 300, 40);
    feed(SDL_MOUSEBUTTONUP, 180, 300, 60);
    EXPECT_FALSE(input->wheel(180, 400, -3, 70));
    EXPECT_TRUE(testing::lines_starting(app->take(), "op ").empty());
    EXPECT_TRUE(ads().covering());

    feed(SDL_MOUSEBUTTONDOWN, close.x + close.w / 2, close.y + close.h / 2, 80);
    feed(SDL_MOUSEBUTTONUP, close.x + close.w / 2, close.y + close.h / 2, 90);
    EXPECT_FALSE(ads().covering());
    app->take();
    feed(SDL_MOUSEBUTTONDOWN, x, y, 100);
    feed(SDL_MOUSEBUTTONUP, x, y, 110);
    EXPECT_FALSE(testing::lines_starting(app->take(), "op ").empty());
}

} // namespace
} // namespace cradle
