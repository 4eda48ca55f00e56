// The back key on a layer of our own (help, search, the reader's numbers,
// the date entry, Forget's question, the kept-values notice) closes it, the top one first, with
// the trace its own Close control writes; with none shown, the described
// rule stands: the quit question, and nothing else changes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/app_components.h"
#include "runtime/load/screen_loader.h"
#include "tests/support/app_harness.h"
#include "tests/support/run_program.h"

namespace cradle {
namespace {

using testing::AppHarness;
using Lines = std::vector<std::string>;

// The app at home with `taps` made, a frame after each, as a reader opens a layer.
std::unique_ptr<AppHarness> opened(const std::vector<std::string>& taps) {
    auto app = AppHarness::shipped();
    app->start();
    app->frame();
    for (const std::string& tap : taps) {
        app->tap(tap);
        app->frame();
    }
    app->take();
    return app;
}

TEST(BackKey, ALayerOfOurOwnClosesAsItsCloseControlDoesTheTopOneFirst) {
    struct Case {
        const char* layer;
        std::vector<std::string> taps; // what opens it, from home
        const char* close;             // its own Close control
    };
    const Case cases[] = {
        {"HelpLayer", {"HomeHelpButton"}, "HelpClose"},
        {"SearchLayer", {"HomeSearchButton"}, "SearchClose"},
        {"NumbersLayer", {"HomeHelpButton", "HelpOwnAdd"}, "NumbersCancel"},
        {"WeekEntry", {"WeekAdd"}, "WeekEntryCancel"},
        {"WeekForgetQuestion", {"WeekAdd", "WeekEntryDone", "WeekForget"}, "WeekForgetCancel"},
        {"ReadingLayer", {"SideMenuButtonTwo", "SourcesReadingButton"}, "ReadingClose"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layer);
        // One app at a time: the ad manager is reached through the app last made.
        Lines by_close;
        {
            auto app = opened(c.taps);
            ASSERT_TRUE(app->active(c.layer));
            by_close = app->tap(c.close);
            const Lines frame = app->frame();
            by_close.insert(by_close.end(), frame.begin(), frame.end());
        }
        auto app = opened(c.taps);
        Lines by_back = app->press_back();
        const Lines frame = app->frame();
        by_back.insert(by_back.end(), frame.begin(), frame.end());
        EXPECT_EQ(by_back, by_close);
        EXPECT_FALSE(app->active(c.layer));
        EXPECT_FALSE(app->active("QuitPanel")) << "the key closed the layer, and only that";

        // Whatever was under it closes next, one layer a press, and at home
        // the described rule stands.
        for (int press = 0; press < 3 && !app->active("QuitPanel"); ++press) {
            app->press_back();
            app->frame();
        }
        EXPECT_TRUE(app->active("QuitPanel"));
        EXPECT_TRUE(app->active("HomeMenu"));
    }
}

TEST(BackKey, TheReadersNumbersCloseBeforeTheHelpUnderThem) {
    auto app = opened({"HomeHelpButton", "HelpOwnAdd"});
    app->press_back();
    app->frame();
    EXPECT_FALSE(app->active("NumbersLayer"));
    EXPECT_TRUE(app->active("HelpLayer"));
    app->press_back();
    app->frame();
    EXPECT_FALSE(app->active("HelpLayer"));
    EXPECT_FALSE(app->active("QuitPanel"));
}

TEST(BackKey, TheDescribedScreensStillAskToQuitAndChangeNothingElse) {
    for (const std::vector<std::string>& taps : {std::vector<std::string>{},
                                                 {"Topic_ParentalCare"},
                                                 {"Topic_WeekByWeek", "Week20_Select"}}) {
        SCOPED_TRACE(taps.empty() ? "home" : taps.back());
        auto app = opened(taps);
        const Lines pressed = app->press_back();
        EXPECT_EQ(pressed, Lines{}) << "the frame sees the key, not the press";
        const Lines frame = app->frame();
        EXPECT_EQ(testing::lines_starting(frame, "show "), Lines{"show QuitPanel"});
        EXPECT_EQ(testing::lines_starting(frame, "hide "), Lines{});
    }
}

TEST(BackKey, BackMustNameAButton) {
    const auto load = [](const std::string& elements) {
        return load_scene_text("elements:\n" + elements, "case.yaml",
                               testing::make_temp_folder("back-key"), app_components());
    };
    const LoadResult nothing = load("  - {id: Layer, type: panel, back: Nowhere}\n");
    ASSERT_EQ(nothing.errors.size(), 1u);
    EXPECT_EQ(nothing.errors[0].format(),
              "case.yaml:2:36: element Layer: back names element 'Nowhere', which does not exist");
    const LoadResult text = load("  - id: Layer\n    type: panel\n    back: Words\n    children:\n"
                                 "      - {id: Words, type: text, text: Hello}\n");
    ASSERT_EQ(text.errors.size(), 1u);
    EXPECT_EQ(text.errors[0].format(),
              "case.yaml:4:11: element Layer: back names element 'Words', which is no button for "
              "the back key to tap");
}

} // namespace
} // namespace cradle
