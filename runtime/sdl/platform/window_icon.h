#pragma once

#include <SDL.h>

namespace cradle {

// Gives the window the app's icon, which an X11 desktop's task bar and
// window switcher read from the window itself (_NET_WM_ICON); a Wayland
// desktop finds it through the app id's desktop entry instead, and a
// phone through the app's package. Left without one, and said so on
// stderr, should the built-in picture not decode.
void set_window_icon(SDL_Window* window);

} // namespace cradle
