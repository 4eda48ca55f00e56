// Pictures are held to a budget of pixels wherever they are read: at load
// and again when they are drawn.
#include <sys/resource.h>

#include <string>

#include <gtest/gtest.h>

#include <SDL.h>

#include "runtime/sdl/render/pictures.h"
#include "tests/support/app_harness.h"
#include "tests/support/png_files.h"
#include "tests/support/run_program.h"

namespace cradle {
namespace {

using testing::make_temp_folder;
using testing::png_claiming;
using testing::real_png;
using testing::write_file;

long own_peak_rss_kb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

TEST(PictureBudget, APictureOverTheBudgetIsNotDrawnAndNotDecoded) {
    const std::string dir = make_temp_folder("pictures");
    write_file(dir + "/small.png", real_png(40, 30));
    write_file(dir + "/big.png", real_png(2100, 2100));
    write_file(dir + "/lying.png", png_claiming(60000, 60000));

    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(surface, nullptr);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(renderer, nullptr);
    {
        PictureCache pictures(renderer);
        int w = 0, h = 0;
        ASSERT_TRUE(pictures.size_of(dir + "/small.png", w, h));
        EXPECT_EQ(w, 40);
        EXPECT_EQ(h, 30);
        EXPECT_NE(pictures.at_size(dir + "/small.png", 20, 15), nullptr);

        // A real, whole picture, only too big.
        EXPECT_FALSE(pictures.size_of(dir + "/big.png", w, h));
        EXPECT_EQ(pictures.at_size(dir + "/big.png", 20, 20), nullptr);

        // A header that lies: decoding it would take gigabytes.
        const long before = own_peak_rss_kb();
        EXPECT_FALSE(pictures.size_of(dir + "/lying.png", w, h));
        EXPECT_EQ(pictures.at_size(dir + "/lying.png", 20, 20), nullptr);
        EXPECT_LT(own_peak_rss_kb() - before, 64 * 1024);
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}

} // namespace
} // namespace cradle
