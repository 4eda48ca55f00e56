#pragma once

#include "runtime/runtime.h"
#include "runtime/sdl/platform/window.h"
#include "runtime/sdl/render/fonts.h"

namespace cradle {

// Runs the app in a real window until it quits or the window is closed.
// Frames run on demand: after input, while something moves, and when an
// ad finishes loading; otherwise the process sleeps in the event wait.
// Returns the process exit code: 2, at once, when SDL found no display and
// fell back to a driver that shows nothing, unless SDL_VIDEODRIVER asked for it.
int run_window(Runtime& runtime, FontLibrary& fonts, const WindowOptions& options);

} // namespace cradle
