// With the real fonts: a search result opens its page with the heading's
// words drawn at the top of the page's scroll view.
#include <gtest/gtest.h>

#include <SDL_ttf.h>

#include <string>

#include "runtime/sdl/render/fonts.h"
#include "runtime/sdl/render/pictures.h"
#include "runtime/view/view.h"
#include "tests/support/app_harness.h"
#include "tests/support/paint_view.h"

namespace cradle {
namespace {

// Takes the shipped app through its search to a guide page, then paints that page at two scales
// and checks the recorded draw commands instead of pixels. The app is navigated once; each scale
// gets its own view, heading request and display list over the same graph.
TEST(SearchHeading, TheHeadingsWordsAreDrawnAtTheTopOfThePage) {
    ASSERT_EQ(TTF_Init(), 0);
    {
        // Declared in an inner block so the fonts are gone before TTF_Quit shuts the library down.
        FontLibrary fonts{default_font_folder()};
        auto app = testing::AppHarness::shipped();
        app->start();
        app->frame();
        app->tap("HomeSearchButton");
        app->runtime().edit(app->runtime().graph().find("SearchField"), "contractions");
        app->tap("SearchResult1");
        app->frame();
        ASSERT_TRUE(app->active("Guide_ChildBirth"));

        for (const float scale : {1.0f, 2.0f}) {
            SCOPED_TRACE("scale " + std::to_string(scale));
            fonts.set_scale(scale);
            View view(app->runtime().description(), fonts);
            // Each view takes the request once: ask again for the second.
            app->runtime().graph().ask_for_heading(app->runtime().graph().find("Guide_ChildBirth"),
                                                   "Signs that labour is starting");
            view.update(app->runtime().graph(), app->runtime().ads(), 360, 720);
            PictureCache pictures(nullptr);
            DisplayList list;
            testing::draw_view(view, app->runtime().ads(), PaintState{}, scale, pictures, list);
            // Layout is in units but text runs are in pixels, hence the scaling below: with top.y
            // at 100 and scale 2, the run's y may lie from 199 to 216.
            const Rect top =
                view.layout().at(app->runtime().graph().find("Scroll_ChildBirth").index).content;
            // Counted because the checks in the loop would pass unseen if no run matched.
            int found = 0;
            for (const DrawCommand& c : list.commands) {
                const auto* run = std::get_if<TextRun>(&c);
                if (run == nullptr || !run->text.starts_with("Signs that labour")) continue;
                ++found;
                EXPECT_EQ(run->face.weight, FontWeight::bold);
                EXPECT_GE(run->y, static_cast<int>(top.y * scale) - 1);
                EXPECT_LE(run->y, static_cast<int>((top.y + 8) * scale));
            }
            EXPECT_EQ(found, 1) << "the heading's line, drawn once";
        }
        fonts.set_scale(1);
    }
    TTF_Quit();
}

} // namespace
} // namespace cradle
