#pragma once

#include <SDL.h>

#include <vector>

#include "runtime/scene/style.h"
#include "runtime/sdl/render/shape_tiles.h"

namespace cradle {

// Rounded rectangles onto one renderer, with a one-pixel soft edge so curves
// do not look jagged. The straight parts are filled as rectangles, without
// blending when the colour is opaque; each corner's curve is a piece of
// triangles drawn from the renderer's ShapeTiles, so a corner seen before
// is a copy of a small texture.
class ShapePainter {
public:
    explicit ShapePainter(SDL_Renderer* renderer) : renderer_(renderer), tiles_(renderer) {}

    // The surface the renderer draws onto, when it is SDL's software one and
    // the surface is known (nullptr: not known). Opaque rectangles are then
    // written into it directly, the pixels SDL's fill would write: SDL's fill
    // streams its stores past the cache, which costs several times as much
    // on a frame that draws over what it has just filled.
    void draw_onto(SDL_Surface* target) { target_ = target; }

    // The whole target in one colour, clip and viewport notwithstanding, as
    // SDL clears it: written straight in when the target is known.
    void clear_window(Color color);
    // A rectangle with rounded corners, in pixels.
    void fill_rounded_rect(SDL_FRect rect, float radius, Color color);
    // Its outline, `width` pixels wide, inside the rect.
    void stroke_rounded_rect(SDL_FRect rect, float radius, float width, Color color);

    ShapeTiles& tiles() { return tiles_; }
    const ShapeTiles& tiles() const { return tiles_; }

private:
    // Fills `rects`, leaving the renderer blending as every draw expects.
    void fill_rects(const SDL_FRect* rects, int count, Color color);
    // False when the rects must go through SDL instead.
    bool write_opaque_rects(const SDL_FRect* rects, int count, Color color);

    SDL_Renderer* renderer_;
    SDL_Surface* target_ = nullptr;
    ShapeTiles tiles_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
};

// A tick, `size` pixels wide, its top left at (x, y): two strokes as quads,
// so it needs no glyph the fonts may not have.
void draw_check_mark(SDL_Renderer* renderer, float x, float y, float size, Color color);

} // namespace cradle
