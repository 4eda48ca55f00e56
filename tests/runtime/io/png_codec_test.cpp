// PNG files in and out: what the writer puts in a file is read back by
// another decoder (SDL_image) pixel for pixel, and pictures decode as that
// decoder reads them.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <zlib.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "runtime/io/png_reader.h"
#include "runtime/io/png_writer.h"
#include "runtime/sdl/render/fonts.h"
#include "runtime/sdl/render/offscreen.h"
#include "runtime/sdl/render/painter.h"
#include "runtime/view/view.h"
#include "tests/support/app_harness.h"
#include "tests/support/paint_view.h"
#include "tests/support/png_files.h"
#include "tests/support/run_program.h"

namespace cradle {
namespace {

using Surface = std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)>;
using testing::PngKind;

// The file decoded by SDL_image, as RGBA bytes in memory order.
Surface sdl_image_decode(const std::string& bytes) {
    SDL_RWops* in = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_Surface* raw = in != nullptr ? IMG_Load_RW(in, 1) : nullptr;
    if (raw == nullptr) return Surface(nullptr, SDL_FreeSurface);
    Surface rgba(SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0), SDL_FreeSurface);
    SDL_FreeSurface(raw);
    return rgba;
}

std::uint32_t be32(const std::string& bytes, std::size_t at) {
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v = v << 8 | static_cast<unsigned char>(bytes[at + i]);
    return v;
}

// The file's colour type, from its header chunk.
int colour_type(const std::string& png) { return static_cast<unsigned char>(png.at(25)); }

// Every IDAT chunk's data, joined: the zlib stream of the filtered rows.
std::string zlib_stream(const std::string& png) {
    std::string stream;
    for (std::size_t at = 8; at + 8 <= png.size();) {
        const std::uint32_t length = be32(png, at);
        if (png.compare(at + 4, 4, "IDAT") == 0) stream += png.substr(at + 8, length);
        at += 12 + length;
    }
    return stream;
}

struct Words {
    int width = 0, height = 0, pitch = 0;
    std::vector<std::uint32_t> data;
    std::uint32_t at(int x, int y) const {
        return data[static_cast<std::size_t>(y) * (pitch / 4) + static_cast<std::size_t>(x)];
    }
};

// A picture of words 0xAARRGGBB with `spare` unused words at the end of
// each row, filled with a colour that must not reach the file.
Words words(int width, int height, int spare, bool varied_alpha, std::uint32_t top_byte) {
    Words w{width, height, (width + spare) * 4, {}};
    w.data.assign(static_cast<std::size_t>(width + spare) * height, 0xff00ff00u);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const std::uint32_t alpha =
                varied_alpha ? static_cast<std::uint32_t>(x * 17 % 256) : top_byte;
            const auto rgb = static_cast<std::uint32_t>((x * 40503u + y * 2654435u) & 0xffffffu);
            w.data[static_cast<std::size_t>(y) * (width + spare) + x] = alpha << 24 | rgb;
        }
    }
    return w;
}

TEST(PngWriter, EveryPixelReadsBackAsItWasGiven) {
    struct Case {
        const char* name;
        bool opaque;         // the top byte is not alpha
        bool varied_alpha;   // the top byte varies
        std::uint32_t top;   // the top byte, where it does not vary
        int spare;           // unused words at the end of each row
        int expected_colour; // 2 RGB, 6 RGBA
    };
    const Case cases[] = {
        {"top byte unused, holding zero", true, false, 0x00, 0, 2},
        {"top byte unused, holding junk", true, true, 0, 3, 2},
        {"alpha, all opaque", false, false, 0xff, 5, 2},
        {"alpha, some transparent", false, true, 0, 1, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Words in = words(37, 23, c.spare, c.varied_alpha, c.top);
        std::string png, error;
        ASSERT_TRUE(
            encode_png({in.data.data(), in.width, in.height, in.pitch, c.opaque}, png, error))
            << error;
        EXPECT_EQ(colour_type(png), c.expected_colour);
        const Surface back = sdl_image_decode(png);
        ASSERT_TRUE(back) << IMG_GetError();
        ASSERT_EQ(back->w, in.width);
        ASSERT_EQ(back->h, in.height);
        int wrong = 0;
        for (int y = 0; y < in.height; ++y) {
            for (int x = 0; x < in.width; ++x) {
                const auto* p =
                    static_cast<const std::uint8_t*>(back->pixels) + y * back->pitch + x * 4;
                const std::uint32_t word = in.at(x, y);
                const std::uint32_t alpha = c.opaque ? 0xff : word >> 24;
                wrong += p[0] != (word >> 16 & 0xff) || p[1] != (word >> 8 & 0xff) ||
                         p[2] != (word & 0xff) || p[3] != alpha;
            }
        }
        EXPECT_EQ(wrong, 0);
    }
}

TEST(PngWriter, RowsAreLeftUnfilteredAndDeflatedFast) {
    const Words in = words(50, 40, 0, false, 0xff);
    std::string png, error;
    ASSERT_TRUE(encode_png({in.data.data(), in.width, in.height, in.pitch, false}, png, error));
    const std::string stream = zlib_stream(png);
    ASSERT_GE(stream.size(), 2u);
    // The zlib header's level field: 0 is the fastest.
    EXPECT_EQ(static_cast<unsigned char>(stream[1]) >> 6, 0);
    std::vector<unsigned char> rows(static_cast<std::size_t>(in.height) * (1 + in.width * 3));
    uLongf size = static_cast<uLongf>(rows.size());
    ASSERT_EQ(uncompress(rows.data(), &size, reinterpret_cast<const Bytef*>(stream.data()),
                         static_cast<uLong>(stream.size())),
              Z_OK);
    ASSERT_EQ(size, rows.size());
    for (int y = 0; y < in.height; ++y)
        EXPECT_EQ(rows[static_cast<std::size_t>(y) * (1 + in.width * 3)], 0) << "row " << y;
}

TEST(PngWriter, ASizeAPngCannotHoldIsRefused) {
    const std::uint32_t pixel = 0xffffffff;
    for (const auto& [w, h] : {std::pair{0, 5}, std::pair{5, 0}, std::pair{-3, 2}}) {
        std::string png = "left over", error;
        EXPECT_FALSE(encode_png({&pixel, w, h, 4, true}, png, error));
        EXPECT_EQ(error, "a picture of " + std::to_string(w) + " x " + std::to_string(h) +
                             " pixels cannot be written");
        EXPECT_TRUE(png.empty());
    }
}

// Home written by the screenshot path reads back as the same screen painted
// here onto a surface of the same kind, every pixel opaque.
TEST(PngWriter, AScreenshotHoldsThePaintedScreen) {
    ASSERT_EQ(TTF_Init(), 0);
    {
        auto app = testing::AppHarness::shipped();
        ASSERT_NE(app, nullptr);
        app->start();
        app->frame();
        FontLibrary fonts(default_font_folder());
        const std::string file = testing::make_temp_folder("painted") + "/home.png";
        std::string error;
        ASSERT_TRUE(write_screenshot(app->runtime(), fonts, Viewport{}, file, error)) << error;
        const std::string png = testing::read_file(file);
        EXPECT_EQ(colour_type(png), 2) << "an opaque screen is written as RGB";
        const Surface back = sdl_image_decode(png);
        ASSERT_TRUE(back) << IMG_GetError();
        ASSERT_EQ(back->w, 360);
        ASSERT_EQ(back->h, 720);

        Surface painted(SDL_CreateRGBSurfaceWithFormat(0, 360, 720, 32, SDL_PIXELFORMAT_RGB888),
                        SDL_FreeSurface);
        ASSERT_TRUE(painted);
        SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(painted.get());
        ASSERT_NE(renderer, nullptr);
        {
            View view(app->runtime().description(), fonts);
            view.update(app->runtime().graph(), app->runtime().ads(), 360, 720);
            Painter painter(renderer, fonts);
            testing::paint_view(painter, view, app->runtime().ads(), 1);
            SDL_RenderPresent(renderer);
        }
        SDL_DestroyRenderer(renderer);
        int wrong = 0, transparent = 0;
        std::uint32_t colours = 0;
        for (int y = 0; y < 720; ++y) {
            for (int x = 0; x < 360; ++x) {
                const auto* p =
                    static_cast<const std::uint8_t*>(back->pixels) + y * back->pitch + x * 4;
                std::uint32_t word;
                std::memcpy(&word,
                            static_cast<const std::uint8_t*>(painted->pixels) + y * painted->pitch +
                                x * 4,
                            4);
                wrong += p[0] != (word >> 16 & 0xff) || p[1] != (word >> 8 & 0xff) ||
                         p[2] != (word & 0xff);
                transparent += p[3] != 255;
                colours |= 1u << (p[0] >> 5);
            }
        }
        EXPECT_EQ(wrong, 0);
        EXPECT_EQ(transparent, 0);
        EXPECT_GT(__builtin_popcount(colours), 3) << "more than a blank screen";
    }
    TTF_Quit();
}

TEST(PngReader, EveryKindDecodesAsAnotherDecoderReadsIt) {
    struct Case {
        std::string name;
        std::string bytes;
    };
    std::vector<Case> cases = {
        {"rgba", testing::png_of_kind(PngKind::rgba, 31, 17)},
        {"rgb", testing::png_of_kind(PngKind::rgb, 31, 17)},
        {"grey", testing::png_of_kind(PngKind::grey, 31, 17)},
        {"grey with alpha", testing::png_of_kind(PngKind::grey_alpha, 31, 17)},
        {"palette with transparency",
         testing::png_of_kind(PngKind::palette_with_transparency, 31, 17)},
    };
    for (const auto& entry :
         std::filesystem::directory_iterator(testing::shipped_screens() / "icons"))
        if (entry.is_regular_file())
            cases.push_back(
                {entry.path().filename().string(), testing::read_file(entry.path().string())});
    ASSERT_GT(cases.size(), 6u);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_FALSE(c.bytes.empty());
        RgbaPicture picture;
        std::string error;
        ASSERT_TRUE(decode_png(c.bytes, 1u << 20, picture, error)) << error;
        const Surface other = sdl_image_decode(c.bytes);
        ASSERT_TRUE(other) << IMG_GetError();
        ASSERT_EQ(picture.width, other->w);
        ASSERT_EQ(picture.height, other->h);
        ASSERT_EQ(picture.pixels.size(), static_cast<std::size_t>(other->w) * other->h * 4);
        int rows_differing = 0;
        for (int y = 0; y < other->h; ++y) {
            rows_differing +=
                std::memcmp(picture.pixels.data() + y * other->w * 4,
                            static_cast<const std::uint8_t*>(other->pixels) + y * other->pitch,
                            static_cast<std::size_t>(other->w) * 4) != 0;
        }
        EXPECT_EQ(rows_differing, 0);
    }
}

TEST(PngReader, WhatDoesNotDecodeIsRefusedWithTheReason) {
    const std::string whole = testing::real_png(40, 30);
    struct Case {
        const char* name;
        std::string bytes;
        std::uint64_t max_pixels;
        const char* error_begins;
    };
    const Case cases[] = {
        {"empty", "", 1u << 20, "cannot be decoded: "},
        {"not a PNG", "GIF89a, not a PNG at all", 1u << 20, "cannot be decoded: "},
        {"cut off half way", whole.substr(0, whole.size() / 2), 1u << 20, "cannot be decoded: "},
        {"a header whose pixels are missing", testing::png_claiming(64, 64), 1u << 20,
         "cannot be decoded: "},
        {"more pixels than allowed", whole, 40 * 30 - 1, "is 40 x 30 pixels, too many"},
        {"a header claiming billions", testing::png_claiming(60000, 60000), 1u << 22,
         "is 60000 x 60000 pixels, too many"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RgbaPicture picture;
        std::string error;
        EXPECT_FALSE(decode_png(c.bytes, c.max_pixels, picture, error));
        EXPECT_EQ(error.rfind(c.error_begins, 0), 0u) << error;
        EXPECT_TRUE(picture.pixels.empty());
        EXPECT_EQ(picture.width, 0);
    }
    RgbaPicture picture;
    std::string error;
    EXPECT_TRUE(decode_png(whole, 40 * 30, picture, error)) << "exactly the most allowed";
}

} // namespace
} // namespace cradle
