// Rounded rectangles as SDL's software renderer paints them: an edge is the
// same all along a straight side, with no seam where the corners' curves
// meet each other or the sides.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "runtime/sdl/render/shapes.h"

namespace cradle {
namespace {

constexpr Color page{0xfb, 0xf7, 0xf3, 0xff};
constexpr Color edge{0x9c, 0x6e, 0x58, 0xff};
constexpr Color body{0xff, 0xfd, 0xfa, 0xff};

class Canvas {
public:
    Canvas(int w, int h)
        : surface_(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32),
                   SDL_FreeSurface),
          renderer_(SDL_CreateSoftwareRenderer(surface_.get()), SDL_DestroyRenderer) {
        SDL_SetRenderDrawColor(renderer_.get(), page.r, page.g, page.b, page.a);
        SDL_RenderClear(renderer_.get());
    }
    bool ok() const { return surface_ && renderer_; }
    SDL_Renderer* renderer() { return renderer_.get(); }
    // Runs what the renderer has queued.
    void finish() { SDL_RenderPresent(renderer_.get()); }
    Color at(int x, int y) const {
        const auto* p =
            static_cast<const std::uint8_t*>(surface_->pixels) + y * surface_->pitch + x * 4;
        return {p[0], p[1], p[2], p[3]};
    }

private:
    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> surface_;
    std::unique_ptr<SDL_Renderer, void (*)(SDL_Renderer*)> renderer_;
};

int distance(Color a, Color b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

std::string text(Color c) {
    return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b);
}

// The painter's way with a filled element with an edge: the edge colour's
// shape, the body inset by the edge's width over it.
void paint_bordered(SDL_Renderer* renderer, SDL_FRect box, float radius, float width) {
    ShapePainter painter(renderer);
    painter.fill_rounded_rect(box, radius, edge);
    const SDL_FRect inner{box.x + width, box.y + width, box.w - 2 * width, box.h - 2 * width};
    painter.fill_rounded_rect(inner, radius - width, body);
    // The tiles go with the painter; what they drew must be on the canvas first.
    SDL_RenderFlush(renderer);
}

struct Shape {
    const char* name;
    float w, h, radius; // units
};
// A pill (the corners meet at the middle of the sides), a tile (straight
// sides between the corners) and a card with a small radius.
constexpr Shape shapes[] = {
    {"pill", 84, 48, 24},
    {"tile", 160, 80, 16},
    {"card", 200, 120, 12},
};

// The least a seam differs by: a row with no edge in it is about 190 off
// the rows beside it, and a row of full edge among the soft ones of a curve
// about 190 too. The soft edge of a pill's curve changes by up to 50 from
// one row to the next near the middle.
constexpr int seam = 80;

// Along a side, each column of the edge (and of the body just inside it)
// runs on without a seam: at the middle, where a pill's corners meet, the
// two middle rows match the rows just above and below them; and where the
// side is straight, between the corners, every row is the same.
void expect_even_sides(const Canvas& canvas, SDL_FRect box, float radius, const char* what) {
    const int top = static_cast<int>(box.y + radius);
    const int bottom = static_cast<int>(box.y + box.h - radius);
    const int middle = static_cast<int>(box.y + box.h / 2);
    for (int side = 0; side < 2; ++side) {
        // The three outermost columns on the side: the edge, the edge or
        // its soft boundary, the body.
        for (int depth = 0; depth < 3; ++depth) {
            const int x = side == 0 ? static_cast<int>(box.x) + depth
                                    : static_cast<int>(box.x + box.w) - 1 - depth;
            SCOPED_TRACE(std::string(what) + (side == 0 ? " left" : " right") + " column " +
                         std::to_string(x));
            const Color above = canvas.at(x, middle - 2), below = canvas.at(x, middle + 1);
            for (int y : {middle - 1, middle}) {
                const Color here = canvas.at(x, y);
                EXPECT_LE(distance(here, above), seam)
                    << "row " << y << ": " << text(here) << ", above it " << text(above);
                EXPECT_LE(distance(here, below), seam)
                    << "row " << y << ": " << text(here) << ", below it " << text(below);
            }
            // Where the side is straight, every row alike.
            for (int y = top; y < bottom; ++y) {
                EXPECT_LE(distance(canvas.at(x, y), canvas.at(x, middle)), 6)
                    << "row " << y << ": " << text(canvas.at(x, y));
            }
        }
    }
}

TEST(Shapes, AFilledShapeWithAnEdgeHasNoSeamAlongItsSides) {
    for (int scale = 1; scale <= 3; ++scale) {
        for (const Shape& s : shapes) {
            const float k = static_cast<float>(scale);
            SCOPED_TRACE(std::string(s.name) + " at scale " + std::to_string(scale));
            Canvas canvas(static_cast<int>((s.w + 20) * k), static_cast<int>((s.h + 20) * k));
            ASSERT_TRUE(canvas.ok()) << SDL_GetError();
            const SDL_FRect box{10 * k, 10 * k, s.w * k, s.h * k};
            paint_bordered(canvas.renderer(), box, s.radius * k, k);
            canvas.finish();
            expect_even_sides(canvas, box, s.radius * k, "filled");
            // The edge is there at all, at the middle of both sides.
            const int middle = static_cast<int>(box.y + box.h / 2);
            EXPECT_GT(distance(canvas.at(static_cast<int>(box.x), middle), page), 150);
            EXPECT_GT(distance(canvas.at(static_cast<int>(box.x + box.w) - 1, middle), page), 150);
        }
    }
}

TEST(Shapes, AnOutlineHasNoGapsAlongItsSidesOrAtItsCorners) {
    for (int scale = 1; scale <= 3; ++scale) {
        for (const Shape& s : shapes) {
            const float k = static_cast<float>(scale);
            SCOPED_TRACE(std::string(s.name) + " at scale " + std::to_string(scale));
            Canvas canvas(static_cast<int>((s.w + 20) * k), static_cast<int>((s.h + 20) * k));
            ASSERT_TRUE(canvas.ok()) << SDL_GetError();
            const SDL_FRect box{10 * k, 10 * k, s.w * k, s.h * k};
            ShapePainter painter(canvas.renderer());
            painter.stroke_rounded_rect(box, s.radius * k, k, edge);
            canvas.finish();
            expect_even_sides(canvas, box, s.radius * k, "outline");
            // Along the top and bottom, the edge's row is the edge's colour
            // from where one corner ends to where the other begins.
            for (int row : {static_cast<int>(box.y), static_cast<int>(box.y + box.h) - 1}) {
                for (int x = static_cast<int>(box.x + s.radius * k);
                     x < static_cast<int>(box.x + box.w - s.radius * k); ++x) {
                    EXPECT_LE(distance(canvas.at(x, row), edge), 6)
                        << "row " << row << " column " << x << ": " << text(canvas.at(x, row));
                }
            }
        }
    }
}

} // namespace
} // namespace cradle
