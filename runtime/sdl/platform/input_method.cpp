#include "runtime/sdl/platform/input_method.h"

#include <cmath>

namespace cradle {

void InputMethodPlace::follow(const Screen& screen) {
    if (!screen.entry().focused()) {
        if (SDL_IsTextInputActive()) SDL_StopTextInput();
        told_ = {};
        return;
    }
    if (!SDL_IsTextInputActive()) SDL_StartTextInput();
    const auto place = screen.editing_place();
    if (!place) return;
    const Rect r = *place;
    SDL_Rect at{static_cast<int>(std::lround(r.x)), static_cast<int>(std::lround(r.y)),
                static_cast<int>(std::lround(r.w)), static_cast<int>(std::lround(r.h))};
    if (at.x != told_.x || at.y != told_.y || at.w != told_.w || at.h != told_.h) {
        told_ = at;
        SDL_SetTextInputRect(&at);
    }
}

std::string clipboard_text() {
    if (SDL_HasClipboardText() != SDL_TRUE) return {};
    char* text = SDL_GetClipboardText();
    if (text == nullptr) return {};
    std::string copy = text;
    SDL_free(text);
    return copy;
}

} // namespace cradle
