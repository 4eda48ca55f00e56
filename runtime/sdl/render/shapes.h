#pragma once

#include <SDL.h>

#include "runtime/scene/style.h"

namespace cradle {

// A rectangle with rounded corners, in pixels, with a one-pixel soft edge so
// curves do not look jagged.
void fill_rounded_rect(SDL_Renderer* renderer, SDL_FRect rect, float radius, Color color);
// Its outline, `width` pixels wide, inside the rect.
void stroke_rounded_rect(SDL_Renderer* renderer, SDL_FRect rect, float radius, float width,
                         Color color);

// A tick, `size` pixels wide, its top left at (x, y): two strokes as quads,
// so it needs no glyph the fonts may not have.
void draw_check_mark(SDL_Renderer* renderer, float x, float y, float size, Color color);

} // namespace cradle
