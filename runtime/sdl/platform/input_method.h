#pragma once

#include <SDL.h>

#include <string>

#include "runtime/screen/screen.h"

namespace cradle {

// SDL's text input runs while a field is being edited, with the input
// method's window placed by the field (a web page's own text input follows
// it too: PageHost::editing).
class InputMethodPlace {
public:
    // Starts or stops the text input as `screen` edits a field or not, and
    // tells the input method where the field is when that changed.
    void follow(const Screen& screen);

private:
    SDL_Rect told_{}; // where the input method was last told the field is
};

// The clipboard's text; empty when it holds none.
std::string clipboard_text();

} // namespace cradle
