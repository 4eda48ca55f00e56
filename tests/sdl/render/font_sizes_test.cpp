// One open font a face serves every size: asked for sizes in any order, it
// draws and measures each exactly as a font opened at that size does.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_ttf.h>

#include <string>

#include "runtime/sdl/render/fonts.h"

namespace cradle {
namespace {

// The pixels of `text` drawn by `font`, with its size, as bytes.
std::string drawn(TTF_Font* font, const char* text) {
    SDL_Surface* s = TTF_RenderUTF8_Blended(font, text, SDL_Color{0x3a, 0x2a, 0x22, 0xff});
    if (s == nullptr) return {};
    // The size goes in front of the bytes, as in "120x22:", so pictures of different shapes cannot
    // compare equal.
    std::string out = std::to_string(s->w) + "x" + std::to_string(s->h) + ":";
    // Copies only the visible part of each row, four bytes a pixel, and leaves out any padding up
    // to the pitch.
    for (int y = 0; y < s->h; ++y)
        out.append(static_cast<const char*>(s->pixels) + y * s->pitch,
                   static_cast<std::size_t>(s->w) * 4);
    SDL_FreeSurface(s);
    return out;
}

TEST(FontSizes, EverySizeOfAFaceDrawsAndMeasuresAsAFontOpenedAtThatSize) {
    ASSERT_EQ(TTF_Init(), 0);
    {
        // The inner scope destroys the library, with its fonts, before TTF_Quit.
        FontLibrary fonts(default_font_folder());
        const char* text = "Week by week \xE2\x80\x94 gentle help";
        struct Ask {
            float scale;
            FontFace face;
        };
        // Sizes of one face are mixed with other faces, and regular 16 at scale 1 comes back after
        // larger and smaller ones, so a size left over from an earlier ask would show.
        const Ask asks[] = {
            {1, {16, FontWeight::regular, false}}, {1, {28, FontWeight::bold, false}},
            {2, {16, FontWeight::regular, false}}, {1, {13, FontWeight::regular, false}},
            {1, {16, FontWeight::bold, false}},    {3, {17, FontWeight::regular, true}},
            {1, {16, FontWeight::regular, false}}, {2, {28, FontWeight::bold, false}},
        };
        const char* files[] = {"NotoSans-Regular.ttf", "NotoSans-Bold.ttf", "NotoSans-Italic.ttf",
                               "NotoSans-BoldItalic.ttf"};
        for (const Ask& ask : asks) {
            fonts.set_scale(ask.scale);
            const int px = fonts.pixel_size(ask.face);
            SCOPED_TRACE(std::to_string(px) + " px, weight " +
                         std::to_string(static_cast<int>(ask.face.weight)) +
                         (ask.face.italic ? " italic" : ""));
            // Bold adds 1 and italic 2, matching the order of files: regular italic gives 2, the
            // italic file.
            const int index =
                (ask.face.weight == FontWeight::bold ? 1 : 0) + (ask.face.italic ? 2 : 0);
            TTF_Font* own = TTF_OpenFont((default_font_folder() / files[index]).c_str(), px);
            ASSERT_NE(own, nullptr);
            // Hinting changes glyph shapes, so the reference must use the library's setting for
            // the pixels to match.
            TTF_SetFontHinting(own, TTF_HINTING_LIGHT);
            // Measured before font() is called for this ask, so width() has to select the size
            // itself.
            const float width = fonts.width(text, ask.face);
            EXPECT_EQ(drawn(fonts.font(ask.face), text), drawn(own, text));
            int w = 0, h = 0;
            ASSERT_EQ(TTF_SizeUTF8(own, text, &w, &h), 0);
            // SDL_ttf measures in pixels and the library in units: 300 pixels at scale 3 are 100
            // units.
            EXPECT_FLOAT_EQ(width, static_cast<float>(w) / ask.scale);
            EXPECT_EQ(TTF_FontHeight(fonts.font(ask.face)), TTF_FontHeight(own));
            TTF_CloseFont(own);
        }
    }
    TTF_Quit();
}

} // namespace
} // namespace cradle
