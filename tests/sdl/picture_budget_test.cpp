// Pictures are held to a budget of pixels wherever they are read: at load
// and again when they are drawn.
#include <sys/resource.h>

#include <filesystem>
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

// Reads the file system, counting each read.
class CountedFiles final : public FileSource {
public:
    FileRead read(const std::filesystem::path& path, std::size_t max_bytes, std::string& out,
                  std::string& error) const override {
        ++reads;
        return system_files().read(path, max_bytes, out, error);
    }
    mutable int reads = 0;
};

// Once drawn at its size, a picture keeps only that: its size is still
// known without reading the file again (the view asks for it every frame),
// and another size reads and decodes the file again, to the same pixels.
TEST(PictureBudget, ADrawnPictureGivesBackItsDecodedFileAndDecodesAgainForAnotherSize) {
    const std::string dir = make_temp_folder("pictures");
    write_file(dir + "/icon.png", real_png(112, 112));
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(surface, nullptr);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(renderer, nullptr);
    auto drawn = [&](SDL_Texture* texture, int size) {
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
        SDL_RenderClear(renderer);
        const SDL_Rect at{0, 0, size, size};
        SDL_RenderCopy(renderer, texture, nullptr, &at);
        SDL_RenderFlush(renderer);
        const auto* p = static_cast<const std::uint8_t*>(surface->pixels);
        return std::string(reinterpret_cast<const char*>(p), surface->pitch * size);
    };
    {
        CountedFiles files;
        PictureCache pictures(renderer, files);
        PictureCache fresh(renderer);
        const std::string icon = dir + "/icon.png";
        int w = 0, h = 0;
        ASSERT_TRUE(pictures.size_of(icon, w, h));
        ASSERT_NE(pictures.at_size(icon, 28, 28), nullptr);
        for (int frame = 0; frame < 3; ++frame) {
            ASSERT_TRUE(pictures.size_of(icon, w, h));
            EXPECT_EQ(w, 112);
            EXPECT_NE(pictures.at_size(icon, 28, 28), nullptr);
        }
        EXPECT_EQ(files.reads, 1);
        SDL_Texture* bigger = pictures.at_size(icon, 56, 56);
        ASSERT_NE(bigger, nullptr);
        EXPECT_EQ(files.reads, 2);
        EXPECT_EQ(drawn(bigger, 56), drawn(fresh.at_size(icon, 56, 56), 56));
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}

} // namespace
} // namespace cradle
