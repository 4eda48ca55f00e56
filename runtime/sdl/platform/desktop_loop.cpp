#include "runtime/sdl/platform/desktop_loop.h"

#include "runtime/sdl/platform/desktop_host.h"
#include "runtime/sdl/platform/desktop_reader.h"
#include "runtime/sdl/platform/window_start.h"

namespace cradle {

namespace {

// The desktop's bridge follows the window's place; a reader's request
// arrives as an event of the bridge's own, which the window takes as none
// and performs in due().
bool handle(Window& window, DesktopReader* reader, const SDL_Event& event) {
    if (reader != nullptr) reader->follow(event);
    return window.handle(event);
}

// Until the app ends or the window closes: a frame only when something
// changed, and in between, waiting for an event or for what time moves.
void draw_on_demand(Window& window, DesktopReader* reader) {
    const bool continuous = window.options().continuous;
    bool need_frame = false;
    while (!window.over()) {
        if ((need_frame || continuous) && window.may_draw()) {
            window.frame();
            need_frame = false;
        }
        if (window.over()) break;
        SDL_Event event;
        // In the background nothing is drawn, so only an event can matter.
        const int wait = !window.may_draw() ? -1 : continuous ? 0 : window.next_wake();
        const bool got =
            wait < 0 ? SDL_WaitEvent(&event) == 1 : SDL_WaitEventTimeout(&event, wait) == 1;
        if (got) {
            need_frame |= handle(window, reader, event);
            // Once ended, by the window or the system, nothing more is acted on.
            while (!window.closed() && SDL_PollEvent(&event))
                need_frame |= handle(window, reader, event);
        }
        need_frame |= window.due();
    }
}

} // namespace

int run_window(Runtime& runtime, FontLibrary& fonts, const WindowOptions& options) {
    DesktopHost host;
    Window window(runtime, fonts, options, host);
    if (!window.start()) return 1;
    // After SDL's start: SDL's own handler is what makes SIGTERM a quit.
    HangUpAsQuit hang_up;
    // The caller's bridge (a phone's), or the desktop's own where it has
    // one; destroyed before the window, so that its thread stops first.
    const std::unique_ptr<DesktopReader> reader =
        options.reader != nullptr ? nullptr : make_desktop_reader();
    if (options.reader != nullptr) window.use_reader(options.reader);
    if (reader != nullptr) window.use_reader(&reader->bridge());
    if (const int code = window.open(); code != 0) return code;
    draw_on_demand(window, reader.get());
    return window.close();
}

} // namespace cradle
