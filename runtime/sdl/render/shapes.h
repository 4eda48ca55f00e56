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

} // namespace cradle
