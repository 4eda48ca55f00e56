#pragma once

#include <string_view>

#include "runtime/view/rect.h"

namespace cradle {

// The page's text input (#keys in web/shell.html), through which a phone's
// browser brings up its on-screen keyboard. While a field is being edited it
// lies, unseen, over the field (`field` in the window's units, `width` the
// window's width in them) and holds the browser's focus; each change the
// reader makes in it comes back whole to cradle_page_typed. It takes the
// focus, with `text` as its value, only when it does not hold it already.
void follow_page_keys(const Rect& field, float width, std::string_view text);
// Editing ended: the input lets the focus go, and the keyboard goes with it.
void drop_page_keys();
// What the field kept when it is not what the input handed over (over the
// limit, or not valid UTF-8): the input shows the field's text again.
void set_page_keys_text(std::string_view text);
// Once the window is open: the input's listeners, and the one after SDL's
// own for a tap's end (touchend, mouseup), which calls cradle_page_act_now.
void start_page_keys();

} // namespace cradle
