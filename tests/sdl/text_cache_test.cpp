// Text is rasterised once and then drawn from the cache.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_ttf.h>

#include "runtime/sdl/render/scene_painter.h"
#include "runtime/view/ad_geometry.h"
#include "tests/support/app_harness.h"

namespace cradle {
namespace {

TEST(TextCache, APaintOfAnUnchangedScreenRastersNothingNew) {
    ASSERT_EQ(TTF_Init(), 0);
    {
        FontLibrary fonts(default_font_folder());
        auto app = testing::AppHarness::shipped();
        app->start();
        SDL_Surface* surface =
            SDL_CreateRGBSurfaceWithFormat(0, 360, 720, 32, SDL_PIXELFORMAT_ARGB8888);
        ASSERT_NE(surface, nullptr);
        SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
        ASSERT_NE(renderer, nullptr);
        {
            Layout layout(app->runtime().description(), fonts);
            layout.update(app->runtime().graph(), 360, 720, banner_strip(app->runtime().ads()));
            ScenePainter painter(renderer, fonts, app->runtime().description());
            painter.paint(layout, app->runtime().ads(), {});
            const int first = painter.text_cache().rendered();
            EXPECT_GT(first, 5);
            painter.paint(layout, app->runtime().ads(), {});
            EXPECT_EQ(painter.text_cache().rendered(), first);
            EXPECT_GE(painter.text_cache().reused(), first);
            // A new scale is new pixels: the cache starts again.
            fonts.set_scale(2);
            painter.drop_textures();
            painter.paint(layout, app->runtime().ads(), {});
            EXPECT_EQ(painter.text_cache().rendered(), 2 * first);
        }
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    TTF_Quit();
}

} // namespace
} // namespace cradle
