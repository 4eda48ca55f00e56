#include "runtime/sdl/platform/event_translation.h"

#include <optional>

namespace cradle {

namespace {

std::optional<FocusKey> focus_key(const SDL_KeyboardEvent& key) {
    if ((key.keysym.mod & (KMOD_CTRL | KMOD_ALT | KMOD_GUI)) != 0) return std::nullopt;
    switch (key.keysym.sym) {
    case SDLK_TAB: return (key.keysym.mod & KMOD_SHIFT) != 0 ? FocusKey::previous : FocusKey::next;
    // A key held down taps once.
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
    case SDLK_SPACE:
        if (key.repeat != 0) return std::nullopt;
        return FocusKey::activate;
    case SDLK_UP: return FocusKey::line_up;
    case SDLK_DOWN: return FocusKey::line_down;
    case SDLK_PAGEUP: return FocusKey::page_up;
    case SDLK_PAGEDOWN: return FocusKey::page_down;
    case SDLK_HOME: return FocusKey::top;
    case SDLK_END: return FocusKey::bottom;
    default: return std::nullopt;
    }
}

InputEvent from_finger(InputEvent::Kind kind, const SDL_TouchFingerEvent& f, float width,
                       float height) {
    if (f.touchId == SDL_MOUSE_TOUCHID) return {};
    InputEvent p{kind, f.x * width, f.y * height, 0};
    p.pointer = PointerId{f.touchId, f.fingerId};
    return p;
}

} // namespace

namespace {

// The keys a field being edited takes for itself.
std::optional<InputEvent::Kind> editing_key(const SDL_KeyboardEvent& key) {
    const Uint16 mod = key.keysym.mod;
    const bool ctrl = (mod & KMOD_CTRL) != 0, shift = (mod & KMOD_SHIFT) != 0;
    const bool alt = (mod & (KMOD_ALT | KMOD_GUI)) != 0;
    if (key.keysym.sym == SDLK_BACKSPACE && !ctrl && !alt) return InputEvent::Kind::backspace;
    if ((key.keysym.sym == SDLK_v && ctrl && !alt && !shift) ||
        (key.keysym.sym == SDLK_INSERT && shift && !ctrl && !alt))
        return InputEvent::Kind::paste;
    if (key.keysym.sym == SDLK_a && ctrl && !alt && !shift) return InputEvent::Kind::select_all;
    if (key.keysym.sym == SDLK_SPACE) return InputEvent::Kind::none;
    return std::nullopt;
}

// A key going down: the back key, a key the field being edited takes, or
// one that moves the focus; anything else is nothing.
InputEvent from_key(const SDL_KeyboardEvent& key, bool editing) {
    if (key.repeat == 0 && (key.keysym.sym == SDLK_ESCAPE || key.keysym.sym == SDLK_AC_BACK))
        return {InputEvent::Kind::back};
    if (editing) {
        if (const auto kind = editing_key(key)) return {*kind};
    }
    if (const auto focus = focus_key(key)) {
        InputEvent p{InputEvent::Kind::key};
        p.key = *focus;
        return p;
    }
    return {};
}

InputEvent with_text(InputEvent::Kind kind, const char* text) {
    InputEvent p{kind};
    p.text = text;
    return p;
}

} // namespace

InputEvent translate(const SDL_Event& e, float width, float height, bool editing) {
    using Kind = InputEvent::Kind;
    auto at = [](Kind kind, float x, float y) { return InputEvent{kind, x, y, 0}; };
    switch (e.type) {
    // The system ends the app: it ends as on a quit, the trace complete.
    case SDL_APP_TERMINATING:
    case SDL_QUIT: return {Kind::close};
    case SDL_WINDOWEVENT:
        return e.window.event == SDL_WINDOWEVENT_CLOSE ? InputEvent{Kind::close}
                                                       : InputEvent{Kind::redraw};
    // Told both before and after, so drawing stops as early as it can.
    case SDL_APP_WILLENTERBACKGROUND:
    case SDL_APP_DIDENTERBACKGROUND: return {Kind::background};
    case SDL_APP_DIDENTERFOREGROUND: return {Kind::foreground};
    case SDL_APP_LOWMEMORY: return {Kind::low_memory};
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET: return {Kind::device_reset};
    case SDL_KEYDOWN: return from_key(e.key, editing);
    case SDL_TEXTINPUT: return with_text(Kind::text, e.text.text);
    case SDL_TEXTEDITING: return with_text(Kind::composition, e.edit.text);
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return {};
        return at(e.type == SDL_MOUSEBUTTONDOWN ? Kind::down : Kind::up,
                  static_cast<float>(e.button.x), static_cast<float>(e.button.y));
    case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID) return {};
        return at(Kind::move, static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
    case SDL_FINGERDOWN: return from_finger(Kind::down, e.tfinger, width, height);
    case SDL_FINGERMOTION: return from_finger(Kind::move, e.tfinger, width, height);
    case SDL_FINGERUP: return from_finger(Kind::up, e.tfinger, width, height);
    case SDL_MOUSEWHEEL: {
        if (e.wheel.which == SDL_TOUCH_MOUSEID) return {};
        int mx = 0, my = 0;
        SDL_GetMouseState(&mx, &my);
        InputEvent p = at(Kind::wheel, static_cast<float>(mx), static_cast<float>(my));
        p.notches = e.wheel.preciseY;
        return p;
    }
    default: return {};
    }
}

} // namespace cradle
