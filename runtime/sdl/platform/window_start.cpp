#include "runtime/sdl/platform/window_start.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace cradle {

namespace {

// The name desktops know the app by: its desktop entry, its icon and the
// window rules a phone's shell keeps all go by it. SDL reads these two
// from the environment when its video driver starts (Wayland's app id,
// X11's window class); a value the reader set is kept.
constexpr const char* app_id = "org.cradleguide.Cradle";

} // namespace

// Wayland first where a compositor says it runs (WAYLAND_DISPLAY), X11
// otherwise: SDL on its own tries X11 first, which on a Wayland desktop
// or phone is XWayland, scaled and blurred. Without that variable the
// Wayland attempt would only print libwayland's complaint. A driver the
// reader names is theirs. Should neither start, SDL's own order is
// tried, whose last resort the no-display check after it catches.
int start_video() {
    setenv("SDL_VIDEO_WAYLAND_WMCLASS", app_id, 0);
    setenv("SDL_VIDEO_X11_WMCLASS", app_id, 0);
    SDL_SetHint(SDL_HINT_APP_NAME, "Cradle");
    // Back is the app's own (the quit question), not the end of the activity.
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if ((asked != nullptr && *asked != '\0') || wayland == nullptr || *wayland == '\0')
        return SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "wayland,x11");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0) return 0;
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    return SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

namespace {

// Without a display SDL falls back to its offscreen driver, whose window
// nobody sees: the app would wait for input forever. Such a driver chosen
// on purpose (SDL_VIDEODRIVER) is fine, as in tests. The driver's name
// when it is one of those and nobody asked for it, else null.
const char* invisible_driver() {
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    if (driver == nullptr || (asked != nullptr && *asked != '\0')) return nullptr;
    const bool invisible =
        std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0;
    return invisible ? driver : nullptr;
}

} // namespace

bool no_display_to_open() {
    const char* driver = invisible_driver();
    if (driver == nullptr) return false;
    std::fprintf(stderr,
                 "cradle: there is no display to open the window on (SDL could only pick "
                 "its '%s' video driver).\n"
                 "  Run it under a virtual display:  xvfb-run cradle\n"
                 "  or draw without a window:        cradle --screenshot FILE.png, "
                 "cradle --tour DIR\n",
                 driver);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return true;
}

SDL_Window* create_window(const WindowOptions& options) {
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");
    // A phone-sized window of text drawn on demand is quick in software,
    // and the GL stack a desktop would load for it (often a software
    // one itself) costs some 90 MB and slows the first frame. Set
    // before the window exists: SDL decides then whether to load GL.
#ifdef __ANDROID__
    // A phone composes through GLES whatever SDL draws with, and its
    // software renderer would copy every frame through the CPU there.
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengles2");
#else
    if (!options.gpu) {
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    }
#endif
    SDL_Window* window = SDL_CreateWindow("Cradle", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          options.size.width, options.size.height,
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (window == nullptr)
        std::fprintf(stderr, "cradle: cannot open a window: %s\n", SDL_GetError());
    return window;
}

SDL_Renderer* create_renderer(SDL_Window* window) {
    SDL_Renderer* renderer =
        SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (renderer == nullptr) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (renderer == nullptr)
        std::fprintf(stderr, "cradle: cannot draw in the window: %s\n", SDL_GetError());
    return renderer;
}

HangUpAsQuit::HangUpAsQuit() {
    struct sigaction term {};
    if (sigaction(SIGTERM, nullptr, &term) != 0 || term.sa_handler == SIG_DFL ||
        term.sa_handler == SIG_IGN)
        return; // nothing turns SIGTERM into a quit either
    if (sigaction(SIGHUP, nullptr, &old_) != 0 || old_.sa_handler == SIG_IGN) return;
    struct sigaction hang_up {};
    hang_up.sa_handler = [](int) { raise(SIGTERM); };
    sigemptyset(&hang_up.sa_mask);
    installed_ = sigaction(SIGHUP, &hang_up, nullptr) == 0;
}

HangUpAsQuit::~HangUpAsQuit() {
    if (installed_) sigaction(SIGHUP, &old_, nullptr);
}

} // namespace cradle
