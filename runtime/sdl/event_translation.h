#pragma once

#include <SDL.h>

namespace cradle {

// An SDL event as the app sees it. Positions in units.
struct PointerEvent {
    enum class Kind { none, down, move, up, wheel, back, close, redraw, device_reset };
    Kind kind = Kind::none;
    float x = 0, y = 0;
    float notches = 0;
};

// Mouse and touch both arrive here. SDL also sends a touch as mouse events
// (marked SDL_TOUCH_MOUSEID); those copies are dropped, so a tap counts
// once. The back key is Escape on a desktop and AC_BACK on Android.
// `width` and `height` are the window's size in units, for touch positions.
PointerEvent translate(const SDL_Event& event, float width, float height);

} // namespace cradle
