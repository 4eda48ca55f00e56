// The picture checks against real PNG files written by libpng, and against
// headers built by hand.
#include "runtime/io/picture_check.h"

#include <string>

#include <gtest/gtest.h>

#include "tests/support/png_files.h"

namespace cradle {
namespace {

using testing::png_claiming;
using testing::real_png;

TEST(PictureCheck, TheBudgetCountsPixelsWhateverTheShape) {
    struct Case {
        std::uint32_t width, height;
        bool fits;
    };
    const Case cases[] = {
        {1, 1, true},        {2048, 2048, true},  {4096, 1024, true},
        {2049, 2048, false}, {8192, 1024, false}, {1, 4194305, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        // A tall real picture would be slow to write; the header says the same.
        const std::string png =
            c.height > 4096 ? png_claiming(c.width, c.height) : real_png(c.width, c.height);
        ASSERT_FALSE(png.empty());
        std::string error;
        EXPECT_EQ(check_picture_bytes(png, PictureCheck::header, error), c.fits) << error;
        if (c.fits) {
            EXPECT_TRUE(check_picture_bytes(png, PictureCheck::decode, error)) << error;
        } else {
            EXPECT_NE(error.find("pixels, more than the 4194304 (2048 x 2048)"), std::string::npos)
                << error;
        }
    }
}

TEST(PictureCheck, OnlyDecodingFindsWhatIsMissingPastTheHeader) {
    // Sixteen rows claimed, one given.
    const std::string png = png_claiming(16, 16);
    std::string error;
    EXPECT_TRUE(check_picture_bytes(png, PictureCheck::header, error)) << error;
    EXPECT_FALSE(check_picture_bytes(png, PictureCheck::decode, error));
    EXPECT_EQ(error.rfind("cannot be decoded: ", 0), 0u) << error;
}

TEST(PictureCheck, BrokenHeadersSayWhatIsWrong) {
    const std::string good = real_png(8, 8);
    auto with_byte = [&](std::size_t at, char value) {
        std::string png = good;
        png[at] = value;
        return png;
    };
    struct Case {
        const char* name;
        std::string bytes;
        const char* error;
    };
    const Case cases[] = {
        {"empty", "", "is empty"},
        {"text", "GIF89a", "is not a PNG file"},
        {"the signature alone", good.substr(0, 8), "is cut off before the end of its PNG header"},
        {"a zero width", png_claiming(0, 8), "claims a size of 0 x 8 pixels"},
        {"a width past 2^31", png_claiming(0x80000000u, 1), "claims a size of 2147483648 x 1"},
        {"another first chunk", with_byte(12, 'X'), "its first chunk is not a 13-byte IHDR"},
        {"a bit depth of 3", with_byte(24, 3), "names no PNG pixel format"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        EXPECT_FALSE(check_picture_bytes(c.bytes, PictureCheck::decode, error));
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
}

} // namespace
} // namespace cradle
