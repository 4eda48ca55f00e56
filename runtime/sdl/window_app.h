#pragma once

#include <string>

#include "runtime/runtime.h"
#include "runtime/sdl/fonts.h"

namespace cradle {

struct WindowOptions {
    bool continuous = false; // a frame every vsync, for comparison
    bool stats = false;      // print frame counts at exit
};

// Runs the app in a real window until it quits or the window is closed.
// Frames run on demand: after input, while something moves, and when an
// ad finishes loading; otherwise the process sleeps in the event wait.
// Returns the process exit code.
int run_window(Runtime& runtime, FontLibrary& fonts, const WindowOptions& options);

} // namespace cradle
