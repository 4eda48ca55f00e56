// Text is rasterised once and then drawn from the cache: as coverage in any
// colour, pixel for pixel what SDL_ttf draws, and only the lines a frame can
// show are rendered and kept as textures.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_ttf.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "runtime/sdl/render/painter.h"
#include "runtime/view/text_layout.h"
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
        // Room for the screen at scale 2 as well: text outside the surface
        // is never rendered.
        SDL_Surface* surface =
            SDL_CreateRGBSurfaceWithFormat(0, 720, 1440, 32, SDL_PIXELFORMAT_ARGB8888);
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

// A software canvas with a background every pixel of which differs, so that
// any difference in how text is blended shows.
class Canvas {
public:
    Canvas(int w, int h)
        : surface_(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888)) {
        renderer_ = SDL_CreateSoftwareRenderer(surface_);
        auto* px = static_cast<std::uint32_t*>(surface_->pixels);
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                const auto r = static_cast<std::uint32_t>((x * 7) & 255);
                const auto g = static_cast<std::uint32_t>((y * 5) & 255);
                const auto b = static_cast<std::uint32_t>((x + y) & 255);
                px[y * (surface_->pitch / 4) + x] = 0xff000000u | (r << 16) | (g << 8) | b;
            }
        }
    }
    ~Canvas() {
        if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
        SDL_FreeSurface(surface_);
    }
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    SDL_Renderer* renderer() const { return renderer_; }
    // The pixels that differ from `other`'s.
    int differing(const Canvas& other) const {
        SDL_RenderFlush(renderer_);
        SDL_RenderFlush(other.renderer_);
        int n = 0;
        for (int y = 0; y < surface_->h; ++y) {
            const auto* a =
                static_cast<const std::uint8_t*>(surface_->pixels) + y * surface_->pitch;
            const auto* b = static_cast<const std::uint8_t*>(other.surface_->pixels) +
                            y * other.surface_->pitch;
            for (int x = 0; x < surface_->w; ++x) n += std::memcmp(a + 4 * x, b + 4 * x, 4) != 0;
        }
        return n;
    }

private:
    SDL_Surface* surface_;
    SDL_Renderer* renderer_ = nullptr;
};

// Draws `text` the way SDL_ttf's own blended rendering is drawn: the
// surface it gives, as a texture, copied at (x, y) under the renderer's clip.
void draw_as_ttf(SDL_Renderer* renderer, TTF_Font* font, const std::string& text, Color color,
                 int x, int y) {
    SDL_Surface* surface =
        TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{color.r, color.g, color.b, color.a});
    ASSERT_NE(surface, nullptr) << SDL_GetError();
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
    ASSERT_NE(texture, nullptr) << SDL_GetError();
    const SDL_Rect at{x, y, surface->w, surface->h};
    SDL_RenderCopy(renderer, texture, nullptr, &at);
    SDL_RenderFlush(renderer);
    SDL_DestroyTexture(texture);
    SDL_FreeSurface(surface);
}

class TextCachePixels : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_EQ(TTF_Init(), 0); }
    static void TearDownTestSuite() { TTF_Quit(); }

    FontLibrary fonts{default_font_folder()};
};

TEST_F(TextCachePixels, TextInAnyColourIsDrawnAsTheRasteriserDrawsIt) {
    struct Case {
        const char* text;
        FontFace face;
        float scale;
    };
    const Case cases[] = {
        {"Week 20: your baby", {16, FontWeight::regular, false}, 1},
        {"Office ffi fl, \u201cquotes\u201d \u2014 dash", {14, FontWeight::bold, false}, 1},
        {"\u00c5ngstr\u00f6m na\u00efve \u00c9mile", {18, FontWeight::regular, true}, 1},
        {"Call 111 or 999", {12, FontWeight::bold, true}, 2},
        {"gyp jq", {30, FontWeight::regular, false}, 2},
    };
    // Opaque, a pressed colour of the same text, and a translucent one.
    const Color colours[] = {{34, 40, 49, 255}, {250, 120, 10, 255}, {200, 10, 90, 128}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        fonts.set_scale(c.scale);
        Canvas ours(400, 120), theirs(400, 120);
        Painter painter(ours.renderer(), fonts);
        int y = 4;
        for (const Color& colour : colours) {
            DisplayList list;
            const int line = TTF_FontHeight(fonts.font(c.face));
            list.commands.push_back(TextRun{c.text, c.face, colour, 7, y, 0, y, y + line});
            painter.paint(list);
            draw_as_ttf(theirs.renderer(), fonts.font(c.face), c.text, colour, 7, y);
            y += 36;
        }
        EXPECT_EQ(ours.differing(theirs), 0);
        // One shaping for the opaque colours; the translucent one folds its
        // alpha into the coverage.
        EXPECT_EQ(painter.text_cache().rendered(), 2);
    }
}

TEST_F(TextCachePixels, OnlyRunsThatReachIntoTheClipAreRendered) {
    // A page of 300 lines, 20 pixels apart, seen through a 360 x 200 window
    // on it that starts mid-line, as a scroll view shows a long page.
    const FontFace face{16, FontWeight::regular, false};
    const Color ink{20, 20, 20, 255};
    std::vector<std::string> lines;
    for (int i = 0; i < 300; ++i) lines.push_back("Line " + std::to_string(i) + " of the page");
    const SDL_Rect clip{0, 157, 360, 200};

    Canvas ours(360, 720), theirs(360, 720);
    Painter painter(ours.renderer(), fonts);
    DisplayList list;
    list.commands.push_back(ClipTo{false, clip.x, clip.y, clip.w, clip.h});
    const int line = TTF_FontHeight(fonts.font(face));
    for (int i = 0; i < 300; ++i)
        list.commands.push_back(TextRun{lines[i], face, ink, 5, i * 20, 0, i * 20, i * 20 + line});
    painter.paint(list);

    SDL_RenderSetClipRect(theirs.renderer(), &clip);
    for (int i = 0; i < 300; ++i)
        draw_as_ttf(theirs.renderer(), fonts.font(face), lines[i], ink, 5, i * 20);
    EXPECT_EQ(ours.differing(theirs), 0) << "lines cut by the clip's edges are drawn";

    // Lines 7 to 17 show; a few above may be rendered, none far away.
    const int rendered = painter.text_cache().rendered();
    EXPECT_GE(rendered, 11);
    EXPECT_LE(rendered, 16);
    EXPECT_LE(painter.text_cache().texture_bytes(), 16u * 360 * 40 * 4);

    // The same frame again renders nothing; scrolled on by 200 pixels, only
    // the ten lines that come into view are.
    painter.paint(list);
    EXPECT_EQ(painter.text_cache().rendered(), rendered);
    DisplayList scrolled;
    scrolled.commands.push_back(list.commands[0]);
    for (int i = 0; i < 300; ++i)
        scrolled.commands.push_back(
            TextRun{lines[i], face, ink, 5, i * 20 - 200, 0, i * 20 - 200, i * 20 - 200 + line});
    painter.paint(scrolled);
    EXPECT_EQ(painter.text_cache().rendered(), rendered + 10);
}

// For the last letter of a line as painted on a clear surface (the columns
// up to `last_width` from the right-most ink): its top and bottom rows.
struct LastLetter {
    int top = -1, bottom = -1;
};

LastLetter last_letter(const TextBlock& block, FontLibrary& fonts, float scale, int last_width) {
    const int w = static_cast<int>(block.width * scale) + 16;
    const int h = static_cast<int>(block.height * scale) + 16;
    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> surface(
        SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888), SDL_FreeSurface);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface.get());
    {
        Painter painter(renderer, fonts);
        testing::paint_text(painter, block, 4 / scale, 8 / scale, scale);
        SDL_RenderFlush(renderer);
    }
    SDL_DestroyRenderer(renderer);
    auto inked = [&](int x, int y) {
        return static_cast<const std::uint32_t*>(surface->pixels)[y * surface->pitch / 4 + x] != 0;
    };
    int right = -1;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (inked(x, y)) right = std::max(right, x);
    LastLetter out;
    for (int y = 0; y < h; ++y) {
        for (int x = std::max(0, right - last_width + 1); x <= right; ++x) {
            if (!inked(x, y)) continue;
            if (out.top < 0) out.top = y;
            out.bottom = y;
        }
    }
    return out;
}

// A run's ink is kept to its line, which is never less than the font's box
// and a little room past it. The tallest letters of the languages the font
// draws, capitals under two accents that rise a pixel or two above the
// ascent and descenders below, are drawn whole even at line height 1, pixel
// for pixel as the rasteriser draws them, and they do not move their line:
// the H after them sits where an H alone does. (The rasteriser itself draws
// such a line lower by as much as they rise.)
TEST_F(TextCachePixels, TheTallestLettersAreDrawnWholeWithoutMovingTheirLine) {
    const std::string tallest =
        "\u01fa\u1ed6\u1eaa\u00c5\u0162\u1e9e gjpqy \u01fb\u1ec3 \u0151\u0171 H";
    const Color ink{20, 20, 20, 255};
    int moved_by_the_rasteriser = 0;
    for (const float scale : {1.0f, 2.0f, 3.0f}) {
        fonts.set_scale(scale);
        for (const FontWeight weight : {FontWeight::regular, FontWeight::bold}) {
            for (const bool italic : {false, true}) {
                SCOPED_TRACE(std::to_string(scale) + (weight == FontWeight::bold ? " bold" : "") +
                             (italic ? " italic" : ""));
                const WrapStyle style{{16, weight, italic}, ink, TextAlign::left, 1.0f};
                const TextBlock tall = wrap_text(tallest, style, 2000, fonts);
                ASSERT_EQ(tall.runs.size(), 1u);
                const int w = static_cast<int>(tall.width * scale) + 16;
                const int h = static_cast<int>(tall.height * scale) + 16;
                Canvas ours(w, h);
                {
                    Painter painter(ours.renderer(), fonts);
                    testing::paint_text(painter, tall, 4 / scale, 8 / scale, scale);
                }
                // The rasteriser's own picture, put where it matches.
                int moved = -1;
                for (int up = 0; up <= 8 && moved < 0; ++up) {
                    Canvas theirs(w, h);
                    draw_as_ttf(theirs.renderer(), fonts.font(style.face), tallest, ink, 4, 8 - up);
                    if (ours.differing(theirs) == 0) moved = up;
                }
                EXPECT_GE(moved, 0) << "not drawn whole as the rasteriser draws it";
                moved_by_the_rasteriser += moved > 0;

                const TextBlock alone = wrap_text("H", style, 2000, fonts);
                const int h_width = static_cast<int>(std::lround(alone.width * scale));
                const LastLetter lone = last_letter(alone, fonts, scale, 1 << 20);
                const LastLetter last = last_letter(tall, fonts, scale, h_width - 2);
                EXPECT_EQ(last.top, lone.top) << "the tall letters moved their line";
                EXPECT_EQ(last.bottom, lone.bottom) << "the tall letters moved their line";
            }
        }
    }
    EXPECT_GT(moved_by_the_rasteriser, 0) << "no case rises above the font's box";
}

// Every topic page scrolled from top to bottom, a frame every 100 units:
// the textures any frame keeps fit in one screen's pixels, and coverage in a
// few, however long the page.
TEST_F(TextCachePixels, ALongReadKeepsTextForAFewScreensOnly) {
    auto app = testing::AppHarness::shipped(AdNetworkChoice::none);
    app->start();
    Canvas canvas(360, 720);
    View view(app->runtime().description(), fonts);
    Painter painter(canvas.renderer(), fonts);
    const std::size_t screen = 360 * 720;
    int pages = 0;
    std::size_t most_coverage = 0;
    for (const char* topic : {"Topic_ParentalCare", "Topic_ChildBirth", "Topic_NewBorn",
                              "Topic_BabyDevelopment", "Topic_ChildHealth"}) {
        SCOPED_TRACE(topic);
        app->tap(topic);
        view.update(app->runtime().graph(), app->runtime().ads(), 360, 720);
        std::optional<std::uint32_t> scroll = view.scroll_at(180, 360);
        if (!scroll) continue;
        ++pages;
        testing::paint_view(painter, view, app->runtime().ads(), 1);
        while (view.layout().scroll_by(*scroll, 100)) {
            testing::paint_view(painter, view, app->runtime().ads(), 1);
            EXPECT_LE(painter.text_cache().texture_bytes(), 4 * screen);
            most_coverage = std::max(most_coverage, painter.text_cache().coverage_bytes());
        }
        app->press_back();
        view.update(app->runtime().graph(), app->runtime().ads(), 360, 720);
    }
    ASSERT_GE(pages, 2) << "the topics open scrolling pages";
    EXPECT_LE(most_coverage, TextCache::coverage_screens * screen + 360 * 100);
    EXPECT_GT(most_coverage, screen / 2) << "more than one screen of coverage is kept";
}

} // namespace
} // namespace cradle
