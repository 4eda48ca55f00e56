#pragma once

#include <SDL.h>

#include "runtime/screen/input_event.h"

namespace cradle {

// An SDL event as the screen is told it. Mouse and touch both arrive here,
// each finger with its own id. SDL also sends a touch as mouse events
// (marked SDL_TOUCH_MOUSEID), and on phones a mouse as touches
// (SDL_MOUSE_TOUCHID); those copies are dropped, so a tap counts once. The
// back key is Escape on a desktop and AC_BACK on Android. Tab and Shift+Tab
// move the focus, Enter and Space tap, and the arrows, Page Up and Down,
// Home and End scroll; with Ctrl, Alt or the system key held they are left
// to others.
// While a field is being edited (`editing`), Backspace removes a character,
// Ctrl+V and Shift+Insert paste, and Space is left to the text it types:
// what a key types is the text event's, and no key that types is a
// shortcut too. Text and composition events are passed on either way; a
// paste's text is the caller's to take from the clipboard.
// `width` and `height` are the window's size in units, for touch positions.
InputEvent translate(const SDL_Event& event, float width, float height, bool editing = false);

} // namespace cradle
