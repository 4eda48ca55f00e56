#pragma once

#include <SDL.h>

namespace cradle {

// An SDL event as the app sees it. Positions in units.
struct PointerEvent {
    enum class Kind {
        none,
        down,
        move,
        up,
        wheel,
        back,
        close,
        redraw,
        device_reset,
        background,
        foreground,
        low_memory
    };
    Kind kind = Kind::none;
    float x = 0, y = 0;
    float notches = 0;
};

// Mouse and touch both arrive here. SDL also sends a touch as mouse events
// (marked SDL_TOUCH_MOUSEID); those copies are dropped, so a tap counts
// once. The back key is Escape on a desktop and AC_BACK on Android.
// `width` and `height` are the window's size in units, for touch positions.
PointerEvent translate(const SDL_Event& event, float width, float height);

// Whether the app is on screen. A phone takes the surface away when the app
// goes to the background; drawing then is wasted at best, and on some
// devices fatal, so the window asks this before every frame it presents.
class LifecycleState {
public:
    // Follows the background and foreground events; others leave it as is.
    void note(const PointerEvent& event) {
        if (event.kind == PointerEvent::Kind::background) drawing_ = false;
        if (event.kind == PointerEvent::Kind::foreground) drawing_ = true;
    }
    bool may_draw() const { return drawing_; }

private:
    bool drawing_ = true;
};

} // namespace cradle
