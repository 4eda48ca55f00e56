// The help screen's first list where a frightened reader looks first: with
// the real fonts, on the smallest phone and a common one, at the smallest
// and the largest text size, it starts at the top of the first screen and
// its first sign is read without scrolling; at 100% the whole list is.
#include <gtest/gtest.h>

#include <SDL_ttf.h>

#include <string>

#include "runtime/sdl/render/fonts.h"
#include "runtime/view/ad_geometry.h"
#include "runtime/view/layout.h"
#include "tests/support/app_harness.h"

namespace cradle {
namespace {

class HelpFirstScreen : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_EQ(TTF_Init(), 0); }
    static void TearDownTestSuite() { TTF_Quit(); }
    FontLibrary fonts{default_font_folder()};
};

TEST_F(HelpFirstScreen, TheFirstListIsOnTheFirstScreen) {
    struct Case {
        int w, h, percent;
        bool whole; // the whole list, or its lead-in and first sign
    };
    const Case cases[] = {{320, 568, 100, true},
                          {360, 720, 100, true},
                          {320, 568, 200, false},
                          {360, 720, 200, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + " at " +
                     std::to_string(c.percent) + "%");
        auto app = testing::AppHarness::shipped();
        app->start();
        app->tap("HomeHelpButton");
        Layout layout(app->runtime().description(), fonts);
        layout.set_text_scale(static_cast<float>(c.percent) / 100);
        const float strip = banner_strip(app->runtime().ads());
        layout.update(app->runtime().graph(), static_cast<float>(c.w), static_cast<float>(c.h),
                      strip);
        const float floor = static_cast<float>(c.h) - strip;
        const Layout::Placed& header = layout.at(app->runtime().graph().find("HelpHeader").index);
        const Layout::Placed& list = layout.at(app->runtime().graph().find("HelpFirst").index);
        ASSERT_TRUE(list.visible);
        ASSERT_NE(list.text, nullptr);
        // Right under the title: nothing between the bar and the list.
        EXPECT_NEAR(list.rect.y, header.rect.bottom(), 1.0f);
        // The lines as drawn, by where their runs end on screen.
        float first_sign_bottom = -1, last_bottom = 0;
        for (const PlacedRun& run : list.text->runs) {
            const float bottom = list.content.y + run.y + run.height;
            last_bottom = std::max(last_bottom, bottom);
            if (first_sign_bottom < 0 && run.text.find("breathing") != std::string::npos)
                first_sign_bottom = bottom;
        }
        ASSERT_GT(first_sign_bottom, 0) << "no first sign";
        EXPECT_LE(first_sign_bottom, floor) << "the first sign is below the first screen";
        if (c.whole) {
            EXPECT_LE(last_bottom, floor) << "the list runs past the first screen";
        }
        RecordProperty("list_bottom_" + std::to_string(c.w) + "_" + std::to_string(c.percent),
                       std::to_string(last_bottom));
    }
}

} // namespace
} // namespace cradle
