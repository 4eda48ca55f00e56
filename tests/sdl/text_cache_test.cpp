// Text is rasterised once and then drawn from the cache.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_ttf.h>

#include "runtime/sdl/render/painter.h"
#include "tests/support/app_harness.h"
#include "tests/support/paint_view.h"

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
            View view(app->runtime().description(), fonts);
            view.update(app->runtime().graph(), app->runtime().ads(), 360, 720);
            Painter painter(renderer, fonts);
            testing::paint_view(painter, view, app->runtime().ads(), fonts.scale());
            const int first = painter.text_cache().rendered();
            EXPECT_GT(first, 5);
            testing::paint_view(painter, view, app->runtime().ads(), fonts.scale());
            EXPECT_EQ(painter.text_cache().rendered(), first);
            EXPECT_GE(painter.text_cache().reused(), first);
            // A new scale is new pixels: the cache starts again.
            fonts.set_scale(2);
            painter.drop_textures();
            testing::paint_view(painter, view, app->runtime().ads(), fonts.scale());
            EXPECT_EQ(painter.text_cache().rendered(), 2 * first);
        }
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    TTF_Quit();
}

} // namespace
} // namespace cradle
