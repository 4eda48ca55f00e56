#pragma once

#include <SDL.h>
#include <signal.h>

#include "runtime/sdl/platform/window.h"

namespace cradle {

// Starts SDL's video and events the way the app's window wants them: its
// name for desktops, the back button kept, Wayland first where it runs.
// 0, or SDL's error code.
int start_video();

// True when there is no display to open a window on (SDL fell back to its
// offscreen or dummy driver, which nobody asked for): said on stderr with
// what to run instead, and SDL's video ended.
bool no_display_to_open();

// The app's window at its first size, with the hints that choose what it is
// drawn with; null, said on stderr, when it cannot be opened.
SDL_Window* create_window(const WindowOptions& options);

// What draws in `window`: the accelerated renderer, or SDL's software one;
// null, said on stderr, when neither can be made.
SDL_Renderer* create_renderer(SDL_Window* window);

// SDL turns SIGINT and SIGTERM into a quit event, with a handler that only
// marks the quit as pending for the event loop. A hang-up (the terminal
// closed, the session ended) asks for the same clean end, so while the
// window is open SIGHUP is passed on as SIGTERM (raise() is safe in a
// handler); one ignored on purpose (nohup) stays ignored. SIGQUIT keeps its
// default: its purpose is to stop at once, with a core to look at.
class HangUpAsQuit {
public:
    HangUpAsQuit();
    ~HangUpAsQuit();
    HangUpAsQuit(const HangUpAsQuit&) = delete;
    HangUpAsQuit& operator=(const HangUpAsQuit&) = delete;

private:
    struct sigaction old_ {};
    bool installed_ = false;
};

} // namespace cradle
