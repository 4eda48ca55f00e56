// Pictures drawn at another size than their file's: each drawn pixel is the
// alpha-weighted mean of the file's pixels under it, rounded to the nearest
// byte, with the boxes' edges exactly where the sizes put them.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "runtime/sdl/render/pictures.h"

namespace cradle {
namespace {

using Pixels = std::vector<std::uint8_t>;

TEST(PictureResample, EachPixelIsTheWeightedMeanOfItsBox) {
    struct Case {
        const char* name;
        int in_w, in_h;
        Pixels in;
        int out_w, out_h;
        Pixels expected;
    };
    const Case cases[] = {
        {"transparent neighbours do not darken",
         2,
         2,
         {200, 100, 50, 255, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
         1,
         1,
         {200, 100, 50, 64}},
        {"colours weighted by their alpha",
         2,
         1,
         {255, 0, 0, 255, 0, 0, 255, 85},
         1,
         1,
         {191, 0, 64, 170}},
        {"a half rounds up", 2, 1, {154, 68, 36, 148, 154, 68, 36, 147}, 1, 1, {154, 68, 36, 148}},
        {"all transparent stays black and clear",
         2,
         1,
         {9, 9, 9, 0, 200, 1, 1, 0},
         1,
         1,
         {0, 0, 0, 0}},
        {"three into two overlap in the middle",
         3,
         1,
         {30, 0, 0, 255, 60, 0, 0, 255, 90, 0, 0, 255},
         2,
         1,
         {45, 0, 0, 255, 75, 0, 0, 255}},
        {"one stretched to many", 1, 1, {10, 20, 30, 40}, 3, 2, {10, 20, 30, 40, 10, 20, 30, 40,
                                                                 10, 20, 30, 40, 10, 20, 30, 40,
                                                                 10, 20, 30, 40, 10, 20, 30, 40}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const RgbaPicture out = resample({c.in_w, c.in_h, c.in}, c.out_w, c.out_h);
        EXPECT_EQ(out.width, c.out_w);
        EXPECT_EQ(out.height, c.out_h);
        EXPECT_EQ(out.pixels, c.expected);
    }
}

// 112 columns into 48: drawn column 26 covers the file's 60 to 62 and column
// 27 begins at 63, exactly; a box one column too wide would mix them.
TEST(PictureResample, BoxesEndExactlyWhereTheSizesPutThem) {
    RgbaPicture in{112, 1, {}};
    for (int x = 0; x < 112; ++x) {
        const std::uint8_t v = x < 63 ? 0 : 255;
        in.pixels.insert(in.pixels.end(), {v, v, v, 255});
    }
    const RgbaPicture out = resample(in, 48, 1);
    ASSERT_EQ(out.pixels.size(), 48u * 4);
    EXPECT_EQ(out.pixels[26 * 4], 0);
    EXPECT_EQ(out.pixels[27 * 4], 255);
    EXPECT_EQ(out.pixels[26 * 4 + 3], 255);
}

TEST(PictureResample, NoSizeGivesNothing) {
    const RgbaPicture in{1, 1, {1, 2, 3, 4}};
    for (const auto& [w, h] : {std::pair{0, 3}, std::pair{3, 0}, std::pair{-1, -1}})
        EXPECT_TRUE(resample(in, w, h).pixels.empty());
    EXPECT_TRUE(resample(RgbaPicture{}, 4, 4).pixels.empty());
}

} // namespace
} // namespace cradle
