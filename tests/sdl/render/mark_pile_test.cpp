// Letters under piles of combining marks, laid out and painted with the real
// fonts: the line a pile is on keeps its place, its ink stays out of the
// next line's box and above its own, and it ends within the width the line
// was measured at. The reference is the painted pixels.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_ttf.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <set>
#include <string>

#include "runtime/sdl/render/fonts.h"
#include "runtime/sdl/render/painter.h"
#include "runtime/view/input/text_entry.h"
#include "runtime/view/text_layout.h"
#include "runtime/view/view.h"
#include "tests/support/paint_view.h"
#include "tests/support/search_screens.h"

namespace cradle {
namespace {

using Surface = std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)>;

std::string repeated(std::string_view piece, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += piece;
    return out;
}

// Rows painted above and below the block, in pixels.
constexpr int margin = 400;
constexpr std::uint32_t white = 0xffffffff;

class MarkPile : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_EQ(TTF_Init(), 0); }
    static void TearDownTestSuite() { TTF_Quit(); }

    // The runs of `block` on its first line only, painted at `scale` onto a
    // white surface, the block's top left at (4, margin) pixels. On white
    // the faintest edge of a glyph still shows.
    Surface first_line(const TextBlock& block, float scale) {
        TextBlock line;
        for (const PlacedRun& run : block.runs)
            if (run.y == block.runs.front().y) line.runs.push_back(run);
        Surface surface(
            SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(block.width * scale) + 40,
                                           static_cast<int>(block.height * scale) + 2 * margin, 32,
                                           SDL_PIXELFORMAT_ARGB8888),
            SDL_FreeSurface);
        SDL_FillRect(surface.get(), nullptr, white);
        SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface.get());
        {
            Painter painter(renderer, fonts);
            testing::paint_text(painter, line, 4 / scale, margin / scale, scale);
            SDL_RenderFlush(renderer);
        }
        SDL_DestroyRenderer(renderer);
        return surface;
    }

    FontLibrary fonts{default_font_folder()};
};

std::uint32_t pixel(const SDL_Surface& s, int x, int y) {
    return static_cast<const std::uint32_t*>(s.pixels)[y * s.pitch / 4 + x];
}

// Inked pixels in rows [top, bottom) and columns [left, right).
int ink(const SDL_Surface& s, int top, int bottom, int left = 0, int right = 1 << 20) {
    int n = 0;
    for (int y = std::max(0, top); y < std::min(s.h, bottom); ++y)
        for (int x = std::max(0, left); x < std::min(s.w, right); ++x) n += pixel(s, x, y) != white;
    return n;
}

// Pixels that differ between two surfaces of the same size, in columns
// [0, right).
int differing(const SDL_Surface& a, const SDL_Surface& b, int right) {
    int n = 0;
    for (int y = 0; y < std::min(a.h, b.h); ++y)
        for (int x = 0; x < std::min({a.w, b.w, right}); ++x) n += pixel(a, x, y) != pixel(b, x, y);
    return n;
}

TEST_F(MarkPile, APileStaysInItsLineAndLeavesTheRestOfTheLineWhereItWas) {
    const std::string acute = "\xcc\x81", grave_below = "\xcc\x96", stroke = "\xcc\xb6";
    const std::string vertical_above = "\xcc\x8d", vertical_below = "\xcc\xa9";
    // Marks above, below and through, as piled text mixes them.
    const std::string mixed = "\xcc\x81\xcc\x96\xcd\x92\xcd\x93\xcc\xb6\xcd\x8a\xcc\xa9\xcd\xa1";
    const struct Case {
        const char* name;
        std::string base, pile;
    } cases[] = {
        {"acutes above a letter", "a", repeated(acute, 60)},
        {"graves below a descender", "g", repeated(grave_below, 60)},
        {"strokes above and below a capital", "A", repeated(vertical_above + vertical_below, 30)},
        {"strokes through a letter", "o", repeated(stroke, 60)},
        {"mixed marks", "e", repeated(mixed, 8)},
    };
    for (const Case& c : cases) {
        for (const float line_height : {1.25f, 1.4f}) {
            for (const float scale : {1.0f, 2.0f, 3.0f}) {
                SCOPED_TRACE(std::string(c.name) + " at line height " +
                             std::to_string(line_height) + ", scale " + std::to_string(scale));
                fonts.set_scale(scale);
                const WrapStyle style{FontFace{16}, Color{20, 20, 20, 255}, TextAlign::left,
                                      line_height};
                const TextBlock piled = wrap_text(
                    "Week " + c.base + c.pile + " ahead\nthe next line", style, 1000, fonts);
                const TextBlock plain =
                    wrap_text("Week " + c.base + " ahead\nthe next line", style, 1000, fonts);
                ASSERT_FALSE(piled.runs.empty());
                ASSERT_EQ(piled.height, plain.height) << "the pile changed the line's height";
                const Surface drawn = first_line(piled, scale);
                const Surface without = first_line(plain, scale);

                // The lines are the block's height apart: the second's box
                // starts where the first's ends.
                const float advance = piled.height / 2;
                const int first_top = margin;
                const int second_top = margin + static_cast<int>(std::lround(advance * scale));
                EXPECT_GT(ink(*drawn, first_top, second_top), 0);
                EXPECT_EQ(ink(*drawn, second_top, drawn->h), 0) << "ink in the next line's box";
                EXPECT_EQ(ink(*drawn, 0, first_top), 0) << "ink above the line's box";

                // The line measured as wide as it is drawn.
                float right = 0;
                for (const PlacedRun& run : piled.runs)
                    if (run.y == piled.runs.front().y) right = std::max(right, run.x + run.width);
                const int end = 4 + static_cast<int>(std::ceil(right * scale));
                EXPECT_EQ(ink(*drawn, 0, drawn->h, end), 0) << "ink past the measured width";

                // "Week" is drawn where it is without the pile.
                const int week = 4 + static_cast<int>(fonts.width("Week", style.face) * scale);
                EXPECT_EQ(differing(*drawn, *without, week), 0) << "the pile moved its line";
            }
        }
    }
    fonts.set_scale(1);
}

// A reader types a pile into the search field: it is drawn in the field and
// again in the first line of the status that says nothing was found for it.
// Against the same query without the pile, the screen differs only inside
// the field and on that line: the status's lines below it are untouched.
TEST_F(MarkPile, APileTypedIntoTheSearchStaysInTheFieldAndTheStatusLine) {
    const float scale = 2;
    fonts.set_scale(scale);
    struct Screen {
        Surface pixels{nullptr, SDL_FreeSurface};
        Rect field, status_line;
        int status_lines = 0;
    };
    auto screen = [&](const std::string& query) {
        auto app = testing::shipped_searching(testing::search_screens()[0]);
        TextEntry entry(app->runtime());
        EXPECT_TRUE(entry.tap(app->runtime().graph().find("SearchField").index));
        EXPECT_TRUE(entry.commit(query));
        app->frame();
        View view(app->runtime().description(), fonts);
        view.update(app->runtime().graph(), app->runtime().ads(), 360, 720);
        Screen out;
        out.pixels.reset(
            SDL_CreateRGBSurfaceWithFormat(0, 720, 1440, 32, SDL_PIXELFORMAT_ARGB8888));
        SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(out.pixels.get());
        {
            Painter painter(renderer, fonts);
            PaintState state;
            state.editing = entry.focused();
            testing::paint_view(painter, view, app->runtime().ads(), scale, state);
            SDL_RenderFlush(renderer);
        }
        SDL_DestroyRenderer(renderer);
        out.field = view.layout().at(app->runtime().graph().find("SearchField").index).rect;
        const Layout::Placed& status =
            view.layout().at(app->runtime().graph().find("SearchStatus").index);
        EXPECT_NE(status.text, nullptr);
        if (status.text == nullptr) return out;
        std::set<float> tops;
        for (const PlacedRun& run : status.text->runs) tops.insert(run.y);
        out.status_lines = static_cast<int>(tops.size());
        // The lines are the block's height apart; the first one's box, the
        // width of the element.
        const float advance = status.text->height / static_cast<float>(tops.size());
        out.status_line = {status.rect.x, status.content.y, status.rect.w, advance};
        return out;
    };
    const Screen piled = screen("zzq" + repeated("\xcc\x96\xcc\x81", 40));
    const Screen plain = screen("zzq");
    ASSERT_GE(piled.status_lines, 2) << "the status has no line below the pile";
    ASSERT_EQ(piled.status_lines, plain.status_lines);
    auto inside = [&](const Rect& r, int x, int y) {
        const float ux = static_cast<float>(x) / scale, uy = static_cast<float>(y) / scale;
        return ux >= r.x && ux < r.right() && uy >= r.y && uy < r.bottom();
    };
    int in_field = 0, on_line = 0, elsewhere = 0;
    for (int y = 0; y < piled.pixels->h; ++y) {
        for (int x = 0; x < piled.pixels->w; ++x) {
            if (pixel(*piled.pixels, x, y) == pixel(*plain.pixels, x, y)) continue;
            if (inside(piled.field, x, y))
                ++in_field;
            else if (inside(piled.status_line, x, y))
                ++on_line;
            else
                ++elsewhere;
        }
    }
    EXPECT_GT(in_field, 0) << "the pile is not drawn in the field";
    EXPECT_GT(on_line, 0) << "the pile is not drawn in the status";
    EXPECT_EQ(elsewhere, 0) << "the pile drew over what is around its line";
    fonts.set_scale(1);
}

} // namespace
} // namespace cradle
