#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "runtime/runtime.h"
#include "runtime/sdl/render/fonts.h"
#include "runtime/view/screen_size.h"

namespace cradle {

// What the window holds at a moment it reports (WindowOptions::watch).
struct WindowMoment {
    std::uint32_t event_type = 0; // the SDL event just acted on; 0 after a frame
    int presented = 0;            // frames put on the screen so far
    bool drawing = true;          // false while the app is in the background
    bool holds_textures = false;  // text or pictures kept for the next frame
};

struct WindowOptions {
    bool continuous = false; // a frame every vsync, for comparison
    bool stats = false;      // print frame counts at exit
    // Draw through the GPU's renderer instead of SDL's software one.
    bool gpu = false;
    // Played in the window before the person takes over, a step and a drawn
    // frame at a time (a script's commands, handed in by the caller); the app
    // may end on them.
    std::vector<std::function<void(Runtime&)>> opening_steps;
    // The window's size at first, in units; it cannot be made smaller than
    // smallest_screen.
    ScreenSize size = default_screen;
    // Called once the first frame is on the screen.
    std::function<void()> first_presented;
    // Called after every frame on the screen and every event acted on, for
    // tests, which may push the next events from here.
    std::function<void(const WindowMoment&)> watch;
};

// Runs the app in a real window until it quits or the window is closed.
// Frames run on demand: after input, while something moves, and when an
// ad finishes loading; otherwise the process sleeps in the event wait.
// Returns the process exit code: 2, at once, when SDL found no display and
// fell back to a driver that shows nothing, unless SDL_VIDEODRIVER asked for it.
int run_window(Runtime& runtime, FontLibrary& fonts, const WindowOptions& options);

#ifdef __EMSCRIPTEN__
// The same window in a web page, whose loop is the browser's: opens it, draws
// the first frame and returns (0, or the exit code when it could not). The
// browser then calls a turn at each animation frame, with frames drawn on the
// same demand as run_window's; so `runtime`, `fonts` and `options` must live
// as long as the page.
int start_window_in_page(Runtime& runtime, FontLibrary& fonts, const WindowOptions& options);
#endif

} // namespace cradle
