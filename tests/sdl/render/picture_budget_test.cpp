// Pictures are held to a budget of pixels wherever they are read: at load
// and again when they are drawn.
#include <sys/resource.h>

#include <filesystem>
#include <map>
#include <string>

#include <gtest/gtest.h>

#include <SDL.h>

#include "runtime/io/picture_check.h"
#include "runtime/io/png_reader.h"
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

// Reads the file system, counting the reads of each file.
class CountedFiles final : public FileSource {
public:
    FileRead read(const std::filesystem::path& path, std::size_t max_bytes, std::string& out,
                  std::string& error) const override {
        ++reads[path.string()];
        return system_files().read(path, max_bytes, out, error);
    }
    int of(const std::string& file) const {
        const auto it = reads.find(file);
        return it == reads.end() ? 0 : it->second;
    }
    mutable std::map<std::string, int> reads;
};

class DrawnPictures : public ::testing::Test {
protected:
    void SetUp() override {
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
        ASSERT_NE(surface_, nullptr);
        renderer_ = SDL_CreateSoftwareRenderer(surface_);
        ASSERT_NE(renderer_, nullptr);
        write_file(icon, real_png(112, 112));
    }
    void TearDown() override {
        SDL_DestroyRenderer(renderer_);
        SDL_FreeSurface(surface_);
    }
    // The texture's pixels drawn at `size` on a clear surface.
    std::string drawn(SDL_Texture* texture, int size) {
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
        SDL_RenderClear(renderer_);
        const SDL_Rect at{0, 0, size, size};
        SDL_RenderCopy(renderer_, texture, nullptr, &at);
        SDL_RenderFlush(renderer_);
        const auto* p = static_cast<const char*>(surface_->pixels);
        return std::string(p, static_cast<std::size_t>(surface_->pitch * size));
    }

    std::string dir = make_temp_folder("pictures");
    std::string icon = dir + "/icon.png";
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
};

// A picture's size comes from its header (the view asks for it every
// frame); its pixels are read only to be drawn, once a size, and the size
// is known without reading the file again.
TEST_F(DrawnPictures, TheSizeIsReadFromTheHeaderAndThePixelsOnceASize) {
    CountedFiles files;
    PictureCache pictures(renderer_, files);
    int w = 0, h = 0;
    ASSERT_TRUE(pictures.size_of(icon, w, h));
    EXPECT_EQ(w, 112);
    EXPECT_EQ(files.of(icon), 1);
    for (int frame = 0; frame < 3; ++frame) {
        ASSERT_TRUE(pictures.size_of(icon, w, h));
        EXPECT_NE(pictures.at_size(icon, 28, 28), nullptr);
    }
    EXPECT_EQ(files.of(icon), 2);
    EXPECT_NE(pictures.at_size(icon, 56, 56), nullptr);
    EXPECT_EQ(files.of(icon), 3);
}

// A copy averaged down already, beside the file under its side, is drawn
// instead of averaging the file, when it is that size; the file's pixels
// are then never read. A copy of another size is passed over.
TEST_F(DrawnPictures, ACopyAtTheSizeDrawnIsUsedInsteadOfTheFile) {
    write_file(presized_file(icon, 28).string(), testing::read_file(icon)); // 112 x 112: wrong
    {
        CountedFiles files;
        PictureCache pictures(renderer_, files);
        PictureCache fresh(renderer_);
        SDL_Texture* texture = pictures.at_size(icon, 28, 28);
        ASSERT_NE(texture, nullptr);
        EXPECT_EQ(files.of(icon), 2) << "the copy is not 28 x 28: the file is averaged";
        EXPECT_EQ(drawn(texture, 28), drawn(fresh.at_size(icon, 28, 28), 28));
    }
    // A copy of the right size, with pixels of its own so that its use shows.
    write_file(presized_file(icon, 28).string(), real_png(28, 28));
    CountedFiles files;
    PictureCache pictures(renderer_, files);
    PictureCache copy(renderer_);
    PictureCache averaged(renderer_, files);
    SDL_Texture* texture = pictures.at_size(icon, 28, 28);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(files.of(icon), 1) << "only its header";
    EXPECT_EQ(files.of(presized_file(icon, 28).string()), 1);
    const std::string from_copy = drawn(texture, 28);
    EXPECT_EQ(from_copy, drawn(copy.at_size(presized_file(icon, 28).string(), 28, 28), 28));
    std::filesystem::remove(presized_file(icon, 28));
    EXPECT_NE(from_copy, drawn(averaged.at_size(icon, 28, 28), 28)) << "the copy's own pixels";
}

// The copies shipped beside the screens' icons are what the app would make
// of the icons itself: a changed icon whose copies were not made again is
// caught here (tools/icon_sizes makes them).
TEST(ShippedIcons, EveryCopyAtASizeDrawnIsTheIconAveragedDown) {
    int checked = 0;
    for (const auto& entry :
         std::filesystem::directory_iterator(testing::shipped_screens() / "icons")) {
        if (entry.path().extension() != ".png") continue;
        SCOPED_TRACE(entry.path().filename().string());
        std::string error;
        RgbaPicture whole;
        ASSERT_TRUE(decode_png(testing::read_file(entry.path().string()), picture_pixel_budget,
                               whole, error))
            << error;
        for (int side : {28, 56, 84}) {
            const std::filesystem::path copy = presized_file(entry.path(), side);
            ASSERT_TRUE(std::filesystem::exists(copy)) << copy;
            RgbaPicture shipped;
            ASSERT_TRUE(
                decode_png(testing::read_file(copy.string()), picture_pixel_budget, shipped, error))
                << error;
            const RgbaPicture made = resample(whole, side, side);
            EXPECT_EQ(shipped.width, side);
            EXPECT_EQ(shipped.height, side);
            EXPECT_TRUE(shipped.pixels == made.pixels) << "at " << side;
            ++checked;
        }
    }
    EXPECT_EQ(checked, 13 * 3);
}

} // namespace
} // namespace cradle
