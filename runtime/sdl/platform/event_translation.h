#pragma once

#include <SDL.h>

#include <string>

#include "runtime/view/input/keyboard_focus.h"
#include "runtime/view/input/pointer_input.h"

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
        key,         // one of the focus keys
        text,        // committed text for the field being edited
        composition, // an input method's word so far
        backspace,
        paste,
        close,
        redraw,
        device_reset,
        background,
        foreground,
        low_memory
    };
    PointerEvent(Kind k = Kind::none, float px = 0, float py = 0, float n = 0)
        : kind(k), x(px), y(py), notches(n) {}
    Kind kind = Kind::none;
    float x = 0, y = 0;
    float notches = 0;
    PointerId pointer; // for down, move and up
    FocusKey key = FocusKey::next;
    std::string text; // text and composition
};

// Mouse and touch both arrive here, each finger with its own id. SDL also
// sends a touch as mouse events (marked SDL_TOUCH_MOUSEID), and on phones a
// mouse as touches (SDL_MOUSE_TOUCHID); those copies are dropped, so a tap
// counts once. The back key is Escape on a desktop and AC_BACK on Android.
// Tab and Shift+Tab move the focus, Enter and Space tap, and the arrows, Page
// Up and Down, Home and End scroll; with Ctrl, Alt or the system key held
// they are left to others.
// While a field is being edited (`editing`), Backspace removes a character,
// Ctrl+V and Shift+Insert paste, and Space is left to the text it types:
// what a key types is the text event's, and no key that types is a
// shortcut too. Text and composition events are passed on either way.
// `width` and `height` are the window's size in units, for touch positions.
PointerEvent translate(const SDL_Event& event, float width, float height, bool editing = false);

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
