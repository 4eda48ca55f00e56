#pragma once

#include "runtime/runtime.h"
#include "runtime/sdl/platform/window.h"
#include "runtime/sdl/render/fonts.h"

namespace cradle {

// The window in a web page, whose loop is the browser's: opens it, draws
// the first frame and returns (0, or the exit code when it could not). The
// browser then calls a turn at each animation frame, with frames drawn on
// demand as a desktop's are (desktop_loop.h); so `runtime`, `fonts` and
// `options` must live as long as the page. Web build only.
int start_window_in_page(Runtime& runtime, FontLibrary& fonts, const WindowOptions& options);

} // namespace cradle
