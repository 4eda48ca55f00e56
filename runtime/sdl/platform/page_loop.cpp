#include "runtime/sdl/platform/page_loop.h"

#include <emscripten.h>

#include <cstdio>
#include <exception>
#include <memory>
#include <string>

#include "runtime/sdl/platform/browser_page.h"
#include "runtime/sdl/platform/page_back.h"
#include "runtime/sdl/platform/page_host.h"
#include "runtime/sdl/platform/page_keys.h"
#include "runtime/sdl/platform/page_reader.h"

namespace cradle {

namespace {

// The page's turns over its one window, and what the page's own controls
// hand over between them.
class PageLoop {
public:
    PageLoop(Runtime& runtime, FontLibrary& fonts, const WindowOptions& options)
        : window_(runtime, fonts, options, host_) {}

    // The window and its first frame; from then on the browser calls
    // step(), a turn of its own loop at a time. 0, or the exit code.
    int start() {
        if (!window_.start()) return 1;
        // Before the first frame, so that its tree is mirrored too.
        window_.use_reader(&reader_);
        if (page_look().less_motion) window_.screen().pointer().reduce_motion();
        if (const int code = window_.open(); code != 0) return code;
        tell_page_first_frame(window_.presented());
        SDL_AddEventWatch(wake, this);
        window_.screen().pointer().enclose_in(&host_.scroll());
        listen_for_page_back();
        start_page_keys();
        return 0;
    }

    // One turn (an animation frame): the events that came since the last,
    // what time moved on, and a frame only when something changed. False
    // once the app has ended and the window is shut.
    bool step() {
        if (window_.over()) {
            SDL_DelEventWatch(wake, this);
            window_.close();
            return false;
        }
        take_events();
        need_frame_ |= window_.due();
        const bool continuous = window_.options().continuous;
        if (need_frame_ || continuous) draw_due();
        // Where the desktop would wait for an event with no end, the loop
        // stops until SDL is handed one (wake): no turns at all while
        // nothing moves.
        const int wait = !window_.may_draw() ? -1 : continuous ? 0 : window_.next_wake();
        if (wait < 0 && !need_frame_ && !window_.over()) {
            idle_ = true;
            emscripten_pause_main_loop();
        }
        tell_page_progress(++turns_, window_.presented());
        return true;
    }

    // What the reader's typing left in the page's text input, whole. What
    // the field keeps is the app's to decide; the input is told when that
    // differs from what it holds.
    void typed(const char* text) {
        if (window_.over()) return;
        TextEntry& entry = window_.screen().entry();
        need_frame_ |= entry.replace(text);
        window_.follow_editing();
        if (entry.focused()) {
            const std::string kept = entry.typed();
            if (kept != text) set_page_keys_text(kept);
        }
        draw_now();
    }

    // At a tap's end, from the browser's handler of it, after SDL's own has
    // queued it. The events are acted on now and not at the next animation
    // frame: a tap that focuses a field gives the page's input the browser's
    // focus while the browser is still in the reader's gesture, the only
    // time a phone's browser brings up its keyboard for it.
    void act_now() {
        if (window_.over()) return;
        draw_now();
        take_events();
        draw_now();
    }

    // A screen reader clicked, focused or typed into the mirror's element
    // for `node`: the app does it as the reader's own gesture, and the
    // frame it needs is drawn at once, which hands the mirror the new tree.
    void reader_acts(int node, SemanticAction action, const char* text) {
        if (window_.over() || !reader_.act(node, action, text)) return;
        need_frame_ |= window_.due();
        draw_now();
    }

    // The input lost the browser's focus to something else (a phone
    // keyboard's Done): the editing ends with it.
    void keys_left() {
        if (window_.over() || !window_.screen().entry().end()) return;
        need_frame_ = true;
        window_.follow_editing();
        draw_now();
    }

private:
    void take_events() {
        SDL_Event event;
        host_.scroll().batch_starts();
        while (!window_.closed() && SDL_PollEvent(&event)) need_frame_ |= window_.handle(event);
    }

    void draw_due() {
        if (!window_.may_draw() || window_.over()) return;
        window_.frame();
        need_frame_ = false;
    }

    // What the page changed between turns is drawn at once, not at the next
    // turn: the layout then always matches what the app holds, and the next
    // event (the page may hand one over before that turn) is acted on where
    // things now are, as in a turn, whose events come after its last frame.
    void draw_now() {
        if (need_frame_) draw_due();
        wake(this, nullptr);
    }

    // SDL calls this as each event is queued, from the browser's handlers.
    static int wake(void* self, SDL_Event*) {
        auto* loop = static_cast<PageLoop*>(self);
        if (loop->idle_) {
            loop->idle_ = false;
            emscripten_resume_main_loop();
        }
        return 0;
    }

    PageHost host_;     // goes after the window, which draws through it
    PageReader reader_; // and tells it
    Window window_;
    bool need_frame_ = false; // a frame is due at the next turn
    bool idle_ = false;       // the loop is stopped until an event comes
    int turns_ = 0;
};

// The one window of the page, alive while the browser calls its turns.
std::unique_ptr<PageLoop> page_loop;

void page_turn() {
    // Nothing may leave a browser callback as an exception: that would stop
    // the page without a word.
    try {
        if (page_loop->step()) return;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "cradle: %s\n", e.what());
    }
    emscripten_cancel_main_loop();
    tell_page_ended();
}

// What the page's JavaScript calls (page_keys.cpp). Nothing may leave them
// as an exception either.
template <typename Act>
void from_page(Act act) {
    if (!page_loop) return;
    try {
        act(*page_loop);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "cradle: %s\n", e.what());
    }
}

} // namespace

extern "C" {
EMSCRIPTEN_KEEPALIVE void cradle_page_typed(const char* text) {
    from_page([text](PageLoop& loop) { loop.typed(text); });
}
EMSCRIPTEN_KEEPALIVE void cradle_page_act_now() {
    from_page([](PageLoop& loop) { loop.act_now(); });
}
EMSCRIPTEN_KEEPALIVE void cradle_page_keys_left() {
    from_page([](PageLoop& loop) { loop.keys_left(); });
}
// web/shell.html's mirror: `action` is a SemanticAction's bit.
EMSCRIPTEN_KEEPALIVE void cradle_page_reader_acts(int node, int action, const char* text) {
    from_page(
        [=](PageLoop& loop) { loop.reader_acts(node, static_cast<SemanticAction>(action), text); });
}
}

int start_window_in_page(Runtime& runtime, FontLibrary& fonts, const WindowOptions& options) {
    page_loop = std::make_unique<PageLoop>(runtime, fonts, options);
    if (const int code = page_loop->start(); code != 0) {
        page_loop.reset();
        return code;
    }
    // At the browser's frame rate (0: its animation frames), returning at once.
    emscripten_set_main_loop(page_turn, 0, 0);
    return 0;
}

} // namespace cradle
