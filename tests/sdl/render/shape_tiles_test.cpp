// Rounded corners copied from tiles give, pixel for pixel, what SDL's
// software renderer paints when the same shapes are drawn as triangles
// every time: on a window-like target without alpha and on the ARGB8888
// surface screenshots use, over a patterned background, opaque and
// translucent, at fractional places, clipped, and partly off the canvas.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "runtime/sdl/render/shape_tiles.h"
#include "runtime/sdl/render/shapes.h"

namespace cradle {
namespace {

// ---- the reference: every corner as triangles, all four in one batch ------

constexpr int segments = 10;

SDL_FPoint direction(int corner, int i) {
    constexpr SDL_FPoint ends[5] = {{-1, 0}, {0, -1}, {1, 0}, {0, 1}, {-1, 0}};
    if (i == 0) return ends[corner];
    if (i == segments) return ends[corner + 1];
    const float pi = 3.14159265f;
    const float a = pi + static_cast<float>(corner) * pi / 2 +
                    static_cast<float>(i) / static_cast<float>(segments) * pi / 2;
    return {std::cos(a), std::sin(a)};
}

SDL_FPoint centre(const SDL_FRect& rect, float r, int corner) {
    return {corner == 1 || corner == 2 ? rect.x + rect.w - r : rect.x + r,
            corner >= 2 ? rect.y + rect.h - r : rect.y + r};
}

SDL_Vertex at(SDL_FPoint p, Color c) {
    return SDL_Vertex{p, SDL_Color{c.r, c.g, c.b, c.a}, SDL_FPoint{0, 0}};
}

void band(std::vector<SDL_Vertex>& v, std::vector<int>& idx, SDL_FPoint c, int corner, float inner,
          Color inner_color, float outer, Color outer_color) {
    const int base = static_cast<int>(v.size());
    for (int i = 0; i <= segments; ++i) {
        const auto [dx, dy] = direction(corner, i);
        v.push_back(at({c.x + inner * dx, c.y + inner * dy}, inner_color));
        v.push_back(at({c.x + outer * dx, c.y + outer * dy}, outer_color));
    }
    for (int i = 0; i < segments; ++i) {
        const int in0 = base + 2 * i, out0 = in0 + 1, in1 = in0 + 2, out1 = in0 + 3;
        idx.insert(idx.end(), {in0, out0, in1, in1, out0, out1});
    }
}

void fill_rects_blended(SDL_Renderer* renderer, const std::vector<SDL_FRect>& all, Color color) {
    std::vector<SDL_FRect> rects;
    for (const SDL_FRect& r : all) {
        if (r.w > 0 && r.h > 0) rects.push_back(r);
    }
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer, color.r, color.g, color.b, color.a);
    SDL_RenderFillRectsF(renderer, rects.data(), static_cast<int>(rects.size()));
}

void triangles(SDL_Renderer* renderer, const std::vector<SDL_Vertex>& v,
               const std::vector<int>& idx) {
    SDL_RenderGeometry(renderer, nullptr, v.data(), static_cast<int>(v.size()), idx.data(),
                       static_cast<int>(idx.size()));
}

void reference_fill(SDL_Renderer* renderer, SDL_FRect rect, float radius, Color color) {
    if (rect.w <= 0 || rect.h <= 0 || color.a == 0) return;
    const float r = std::floor(std::clamp(radius, 0.0f, std::min(rect.w, rect.h) / 2));
    if (r < 1) {
        fill_rects_blended(renderer, {rect}, color);
        return;
    }
    fill_rects_blended(renderer,
                       {{rect.x, rect.y + r, rect.w, rect.h - 2 * r},
                        {rect.x + r, rect.y, rect.w - 2 * r, r},
                        {rect.x + r, rect.y + rect.h - r, rect.w - 2 * r, r}},
                       color);
    Color clear = color;
    clear.a = 0;
    std::vector<SDL_Vertex> v;
    std::vector<int> idx;
    for (int corner = 0; corner < 4; ++corner) {
        const SDL_FPoint c = centre(rect, r, corner);
        const int base = static_cast<int>(v.size());
        v.push_back(at(c, color));
        for (int i = 0; i <= segments; ++i) {
            const auto [dx, dy] = direction(corner, i);
            v.push_back(at({c.x + (r - 0.5f) * dx, c.y + (r - 0.5f) * dy}, color));
            v.push_back(at({c.x + (r + 0.5f) * dx, c.y + (r + 0.5f) * dy}, clear));
        }
        for (int i = 0; i < segments; ++i) {
            const int in0 = base + 1 + 2 * i, out0 = in0 + 1, in1 = in0 + 2, out1 = in0 + 3;
            idx.insert(idx.end(), {base, in0, in1, in0, out0, in1, in1, out0, out1});
        }
    }
    triangles(renderer, v, idx);
}

void reference_stroke(SDL_Renderer* renderer, SDL_FRect rect, float radius, float width,
                      Color color) {
    if (rect.w <= 0 || rect.h <= 0 || width <= 0 || color.a == 0) return;
    width = std::min(width, std::min(rect.w, rect.h) / 2);
    float r = std::floor(std::clamp(radius, 0.0f, std::min(rect.w, rect.h) / 2));
    if (r <= width) r = 0;
    const float side_r = r > 0 ? r : width;
    fill_rects_blended(renderer,
                       {{rect.x + r, rect.y, rect.w - 2 * r, width},
                        {rect.x + r, rect.y + rect.h - width, rect.w - 2 * r, width},
                        {rect.x, rect.y + side_r, width, rect.h - 2 * side_r},
                        {rect.x + rect.w - width, rect.y + side_r, width, rect.h - 2 * side_r}},
                       color);
    if (r <= 0) return;
    Color clear = color;
    clear.a = 0;
    const float inner = r - width;
    const float soft = std::min(0.5f, width / 2);
    std::vector<SDL_Vertex> v;
    std::vector<int> idx;
    for (int corner = 0; corner < 4; ++corner) {
        const SDL_FPoint c = centre(rect, r, corner);
        band(v, idx, c, corner, std::max(0.0f, inner - 0.5f), clear, inner + soft, color);
        if (width > 2 * soft) band(v, idx, c, corner, inner + soft, color, r - soft, color);
        band(v, idx, c, corner, r - soft, color, r + 0.5f, clear);
    }
    triangles(renderer, v, idx);
}

// ---- canvases -------------------------------------------------------------

// A software renderer over a surface of `format`, filled with a pattern in
// which neighbouring pixels differ, so that any difference in how a pixel
// is blended shows.
class Canvas {
public:
    Canvas(int w, int h, Uint32 format)
        : surface_(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, format), SDL_FreeSurface),
          renderer_(surface_ ? SDL_CreateSoftwareRenderer(surface_.get()) : nullptr,
                    SDL_DestroyRenderer) {
        if (!surface_) return;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                const auto r = static_cast<Uint8>(40 + (x * 7 + y * 3) % 200);
                const auto g = static_cast<Uint8>(30 + (x * 5 + y * 11) % 210);
                const auto b = static_cast<Uint8>(20 + (x * 13 + y * 2) % 220);
                const auto a = static_cast<Uint8>(255 - (x + y) % 3 * 60);
                pixel(x, y) = SDL_MapRGBA(surface_->format, r, g, b, a);
            }
        }
    }
    bool ok() const { return surface_ && renderer_; }
    SDL_Renderer* renderer() const { return renderer_.get(); }
    int w() const { return surface_->w; }
    int h() const { return surface_->h; }
    Uint32& pixel(int x, int y) const {
        return reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface_->pixels) +
                                         y * surface_->pitch)[x];
    }

private:
    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> surface_;
    std::unique_ptr<SDL_Renderer, void (*)(SDL_Renderer*)> renderer_;
};

std::string hex(Uint32 v) {
    char text[16];
    std::snprintf(text, sizeof text, "%08x", v);
    return text;
}

// Every pixel the same; else how many differ and the first one.
void expect_same_pixels(const Canvas& want, const Canvas& got) {
    int differ = 0;
    std::string first;
    for (int y = 0; y < want.h(); ++y) {
        for (int x = 0; x < want.w(); ++x) {
            if (want.pixel(x, y) == got.pixel(x, y)) continue;
            if (differ++ == 0) {
                first = "(" + std::to_string(x) + ", " + std::to_string(y) + ") is " +
                        hex(got.pixel(x, y)) + ", as triangles " + hex(want.pixel(x, y));
            }
        }
    }
    EXPECT_EQ(differ, 0) << differ << " pixels differ; the first, " << first;
}

// ---- the cases ------------------------------------------------------------

enum class Draw { fill, stroke };

struct Case {
    const char* name;
    Draw draw;
    SDL_FRect rect;
    float radius;
    float width; // outlines only
    Color color;
};

constexpr Color opaque{0x9c, 0x6e, 0x58, 0xff};
constexpr Color translucent{0x20, 0x60, 0xd0, 0x9a};
constexpr Color faint{0xff, 0xff, 0xff, 0x14};

// Radii from a hair's to a pill's, edges thinner than the soft fade and
// wider, places on and between pixels, and shapes reaching past the
// canvas's top left (SDL takes a vertex to the pixel it truncates to, which
// is not the one below it left of zero).
const Case cases[] = {
    {"tile", Draw::fill, {10, 10, 160, 80}, 16, 0, opaque},
    {"pill", Draw::fill, {12, 14, 84, 48}, 24, 0, opaque},
    {"small radius", Draw::fill, {9, 11, 60, 40}, 2, 0, opaque},
    {"radius under a pixel", Draw::fill, {9, 11, 60, 40}, 0.7f, 0, translucent},
    {"translucent card", Draw::fill, {20.5f, 8.25f, 140.75f, 90.5f}, 12, 0, translucent},
    {"faint, between pixels", Draw::fill, {7.75f, 9.5f, 50.25f, 33.75f}, 9.6f, 0, faint},
    {"large at scale 3", Draw::fill, {6, 6, 180, 120}, 48, 0, opaque},
    {"past the top left", Draw::fill, {-7.5f, -9.25f, 80, 60}, 20, 0, translucent},
    {"outline", Draw::stroke, {10, 10, 160, 80}, 16, 1, opaque},
    {"outline of a pill", Draw::stroke, {12, 14, 84, 48}, 24, 2, opaque},
    {"thin translucent outline", Draw::stroke, {10.5f, 12.25f, 120, 64}, 12, 0.6f, translucent},
    {"wide outline", Draw::stroke, {8, 9, 150, 100}, 20, 4.5f, translucent},
    {"outline at scale 2", Draw::stroke, {14, 14, 168, 96}, 32, 2, opaque},
    {"outline no rounder than wide", Draw::stroke, {10, 10, 60, 40}, 3, 3, opaque},
    {"outline past the top left", Draw::stroke, {-5.5f, -6.75f, 90, 70}, 18, 1.5f, faint},
};

void draw_reference(SDL_Renderer* renderer, const Case& c, SDL_FRect rect) {
    if (c.draw == Draw::fill)
        reference_fill(renderer, rect, c.radius, c.color);
    else
        reference_stroke(renderer, rect, c.radius, c.width, c.color);
}

void draw_tiled(ShapePainter& painter, const Case& c, SDL_FRect rect) {
    if (c.draw == Draw::fill)
        painter.fill_rounded_rect(rect, c.radius, c.color);
    else
        painter.stroke_rounded_rect(rect, c.radius, c.width, c.color);
}

// Each case drawn three times on one canvas, so the second and third are
// copies of tiles made for the first: at its place, a whole number of
// pixels to the right and down, and overlapping the first where they meet.
const SDL_FPoint moves[] = {{0, 0}, {37, 23}, {11, 5}};

TEST(ShapeTiles, CornersFromTilesArePaintedAsTheirTriangles) {
    const struct {
        const char* name;
        Uint32 format;
    } targets[] = {{"window-like target without alpha", SDL_PIXELFORMAT_RGB888},
                   {"screenshot surface", SDL_PIXELFORMAT_ARGB8888}};
    for (const auto& target : targets) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + " on a " + target.name);
            Canvas want(240, 180, target.format), got(240, 180, target.format);
            ASSERT_TRUE(want.ok() && got.ok()) << SDL_GetError();
            ShapePainter painter(got.renderer());
            for (const SDL_FPoint& move : moves) {
                const SDL_FRect rect{c.rect.x + move.x, c.rect.y + move.y, c.rect.w, c.rect.h};
                draw_reference(want.renderer(), c, rect);
                draw_tiled(painter, c, rect);
            }
            SDL_RenderPresent(want.renderer());
            SDL_RenderPresent(got.renderer());
            expect_same_pixels(want, got);
            if (painter.tiles().made() > 0) {
                EXPECT_GT(painter.tiles().reused(), 0) << "no corner was copied from a tile";
            }
        }
    }
}

// A clip through the corners: what is left of a copied tile is what is left
// of the triangles.
TEST(ShapeTiles, AClipCutsTilesWhereItCutsTriangles) {
    const SDL_Rect clips[] = {{30, 25, 70, 50}, {0, 0, 24, 200}, {100, 60, 140, 120}};
    for (const SDL_Rect& clip : clips) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + " clipped to " + std::to_string(clip.x) + "," +
                         std::to_string(clip.y) + " " + std::to_string(clip.w) + "x" +
                         std::to_string(clip.h));
            Canvas want(240, 180, SDL_PIXELFORMAT_ARGB8888),
                got(240, 180, SDL_PIXELFORMAT_ARGB8888);
            ASSERT_TRUE(want.ok() && got.ok()) << SDL_GetError();
            SDL_RenderSetClipRect(want.renderer(), &clip);
            SDL_RenderSetClipRect(got.renderer(), &clip);
            ShapePainter painter(got.renderer());
            draw_reference(want.renderer(), c, c.rect);
            draw_tiled(painter, c, c.rect);
            draw_tiled(painter, c, {c.rect.x + 15, c.rect.y + 9, c.rect.w, c.rect.h});
            draw_reference(want.renderer(), c, {c.rect.x + 15, c.rect.y + 9, c.rect.w, c.rect.h});
            SDL_RenderPresent(want.renderer());
            SDL_RenderPresent(got.renderer());
            expect_same_pixels(want, got);
        }
    }
}

// The same corner at other whole-pixel places is one tile; another colour,
// radius or place between pixels that rounds differently is another.
TEST(ShapeTiles, ACornerSeenBeforeIsCopiedNotMadeAgain) {
    Canvas canvas(400, 300, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_TRUE(canvas.ok()) << SDL_GetError();
    ShapePainter painter(canvas.renderer());
    for (int i = 0; i < 10; ++i) {
        const auto k = static_cast<float>(i);
        painter.fill_rounded_rect({10 + 13 * k, 20 + 7 * k, 120, 60}, 16, opaque);
    }
    EXPECT_EQ(painter.tiles().made(), 4) << "one tile for each corner";
    EXPECT_EQ(painter.tiles().reused(), 36);
    painter.fill_rounded_rect({10, 20, 120, 60}, 16, translucent);
    painter.fill_rounded_rect({10, 20, 120, 60}, 12, opaque);
    EXPECT_EQ(painter.tiles().made(), 12);
    painter.stroke_rounded_rect({10, 20, 120, 60}, 16, 1, opaque);
    EXPECT_EQ(painter.tiles().made(), 16) << "an outline's corners are not a fill's";
    painter.tiles().clear();
    EXPECT_EQ(painter.tiles().tiles(), 0u);
    EXPECT_EQ(painter.tiles().bytes(), 0u);
}

// Where a piece's own triangles overlap (a fold of its curve, once SDL puts
// the corners on whole pixels), each blends over the one before, as drawn
// straight.
TEST(ShapeTiles, APixelTwoTrianglesReachIsBlendedForEach) {
    Canvas want(80, 80, SDL_PIXELFORMAT_ARGB8888), got(80, 80, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_TRUE(want.ok() && got.ok()) << SDL_GetError();
    const Color c = translucent;
    const std::vector<SDL_Vertex> v = {at({5, 5}, c),   at({60, 8}, c),  at({10, 50}, c),
                                       at({20, 12}, c), at({70, 40}, c), at({25, 70}, c)};
    const std::vector<int> idx = {0, 1, 2, 3, 4, 5, 0, 1, 2};
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass == 0 ? "made" : "copied");
        ShapeTiles tiles(got.renderer());
        SDL_SetRenderDrawBlendMode(want.renderer(), SDL_BLENDMODE_BLEND);
        triangles(want.renderer(), v, idx);
        tiles.draw(v, idx, 7, SDL_Color{c.r, c.g, c.b, c.a});
        if (pass == 1) {
            triangles(want.renderer(), v, idx);
            tiles.draw(v, idx, 7, SDL_Color{c.r, c.g, c.b, c.a});
            EXPECT_EQ(tiles.made(), 1);
        }
        SDL_RenderPresent(want.renderer());
        SDL_RenderPresent(got.renderer());
        expect_same_pixels(want, got);
    }
}

// Past its budget the cache starts again rather than growing, and what it
// draws is still right.
TEST(ShapeTiles, TheTilesStayWithinTheirBudget) {
    Canvas want(300, 300, SDL_PIXELFORMAT_ARGB8888), got(300, 300, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_TRUE(want.ok() && got.ok()) << SDL_GetError();
    SDL_Renderer* renderer = got.renderer();
    constexpr std::size_t budget = 16 * 1024;
    ShapeTiles tiles(renderer, budget);
    SDL_SetRenderDrawBlendMode(want.renderer(), SDL_BLENDMODE_BLEND);
    std::size_t most = 0;
    std::vector<SDL_Vertex> v;
    std::vector<int> idx;
    for (int radius = 4; radius < 60; radius += 3) {
        v.clear();
        idx.clear();
        const Color c{static_cast<Uint8>(radius * 4), 0x40, 0x90, 0xc0};
        const SDL_FRect rect{20, 20, 200, 200};
        band(v, idx, centre(rect, static_cast<float>(radius), 0), 0, 0, c,
             static_cast<float>(radius), c);
        tiles.draw(v, idx, 99, SDL_Color{c.r, c.g, c.b, c.a});
        triangles(want.renderer(), v, idx);
        most = std::max(most, tiles.bytes());
    }
    // One tile may go past it: the one made just as it filled.
    EXPECT_LE(most, budget + 61 * 61 * 4);
    EXPECT_LT(tiles.tiles(), 19u) << "nothing was dropped";
    SDL_RenderPresent(want.renderer());
    SDL_RenderPresent(got.renderer());
    expect_same_pixels(want, got);
}

} // namespace
} // namespace cradle
