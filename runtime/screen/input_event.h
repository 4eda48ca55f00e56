#pragma once

#include <string>

#include "runtime/view/input/keyboard_focus.h"
#include "runtime/view/input/pointer_input.h"

namespace cradle {

// What the reader or the system did, as the screen is told it by whatever
// drives it (a window's events, a test's). Positions in units.
struct InputEvent {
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
        paste,      // `text` is what the clipboard held
        select_all, // the field's whole text, for the next typing to replace
        close,
        redraw,
        device_reset,
        background,
        foreground,
        low_memory
    };
    InputEvent(Kind k = Kind::none, float px = 0, float py = 0, float n = 0)
        : kind(k), x(px), y(py), notches(n) {}
    Kind kind = Kind::none;
    float x = 0, y = 0;
    float notches = 0;
    PointerId pointer; // for down, move and up
    FocusKey key = FocusKey::next;
    std::string text; // text, composition and paste
};

// Whether the app is on screen. A phone takes the surface away when the app
// goes to the background; drawing then is wasted at best, and on some
// devices fatal, so the window asks this before every frame it presents.
class LifecycleState {
public:
    // Follows the background and foreground events; others leave it as is.
    void note(const InputEvent& event) {
        if (event.kind == InputEvent::Kind::background) drawing_ = false;
        if (event.kind == InputEvent::Kind::foreground) drawing_ = true;
    }
    bool may_draw() const { return drawing_; }

private:
    bool drawing_ = true;
};

} // namespace cradle
