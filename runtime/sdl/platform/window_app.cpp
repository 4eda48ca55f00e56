#include "runtime/sdl/platform/window_app.h"

#include <SDL.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>

#include "runtime/screen/screen.h"
#include "runtime/sdl/platform/ad_load_delay.h"
#include "runtime/sdl/platform/browser_page.h"
#include "runtime/sdl/platform/event_translation.h"
#include "runtime/sdl/platform/input_method.h"
#include "runtime/sdl/platform/page_back.h"
#include "runtime/sdl/platform/page_keys.h"
#include "runtime/sdl/platform/page_scroll.h"
#include "runtime/sdl/platform/sdl_phone.h"
#include "runtime/sdl/platform/window_start.h"
#include "runtime/sdl/render/offscreen.h"
#include "runtime/sdl/render/painter.h"

namespace cradle {

namespace {

class WindowApp {
public:
    WindowApp(Runtime& runtime, FontLibrary& fonts, const WindowOptions& options)
        : runtime_(runtime), fonts_(fonts), options_(options), screen_(runtime, fonts) {
        runtime_.use_phone(&phone_);
    }
    ~WindowApp() { runtime_.use_phone(nullptr); }
    WindowApp(const WindowApp&) = delete;
    WindowApp& operator=(const WindowApp&) = delete;

    int run() {
        if (start_video() != 0) {
            std::fprintf(stderr, "cradle: cannot start the video subsystem: %s\n", SDL_GetError());
            return 1;
        }
        HangUpAsQuit hang_up;
        if (const int code = show(); code != 0) return code;
        draw_on_demand();
        return close();
    }

#ifdef __EMSCRIPTEN__
    // The window and its first frame; from then on the page calls step(),
    // a turn of the browser's own loop at a time. 0, or the exit code.
    int start_in_page() {
        if (start_video() != 0) {
            std::fprintf(stderr, "cradle: cannot start the video subsystem: %s\n", SDL_GetError());
            return 1;
        }
        if (const int code = show(); code != 0) return code;
        tell_page_first_frame(presented_);
        SDL_AddEventWatch(wake_page, this);
        screen_.pointer().enclose_in(&page_scroll_);
        listen_for_page_back();
        start_page_keys();
        return 0;
    }

    // One turn of the browser's loop (an animation frame): the events that
    // came since the last, what time moved on, and a frame only when
    // something changed. False once the app has ended and the window is shut.
    bool step() {
        if (runtime_.ended() || closed_) {
            SDL_DelEventWatch(wake_page, this);
            close();
            return false;
        }
        SDL_Event event;
        page_scroll_.batch_starts();
        while (!closed_ && SDL_PollEvent(&event)) need_frame_ |= handle(event);
        need_frame_ |= tick() || screen_.reading_changed();
        if ((need_frame_ || options_.continuous) && screen_.may_draw() && !runtime_.ended() &&
            !closed_) {
            frame();
            need_frame_ = false;
        }
        // Where the desktop would wait for an event with no end, the page's
        // loop stops until SDL is handed one (wake_page): no turns at all
        // while nothing moves.
        const int wait = !screen_.may_draw() ? -1 : options_.continuous ? 0 : next_wake();
        if (wait < 0 && !need_frame_ && !runtime_.ended() && !closed_) {
            idle_ = true;
            emscripten_pause_main_loop();
        }
        tell_page_progress(++turns_, presented_);
        return true;
    }
#endif

private:
    // Past the check for a display: the window, its first frame and the
    // opening steps. 0, or the exit code.
    int show() {
        if (no_display_to_open()) return 2;
        if (options_.stats) std::fprintf(stderr, "video driver %s\n", SDL_GetCurrentVideoDriver());
        if (!open_window()) return 1;
#ifndef __EMSCRIPTEN__
        painter_ = std::make_unique<Painter>(renderer_, fonts_);
#endif
        // SDL starts a desktop's text input by itself; here it runs only
        // while a field is being edited (on a phone, that is what shows the
        // on-screen keyboard).
        SDL_StopTextInput();
        frame();
        if (options_.first_presented) options_.first_presented();
        play_opening_steps();
        return 0;
    }

    // The window shut and SDL's video ended; the exit code.
    int close() {
        painter_.reset();
        SDL_DestroyRenderer(renderer_);
#ifdef __EMSCRIPTEN__
        SDL_FreeSurface(page_surface_);
        page_surface_ = nullptr;
#endif
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        if (options_.stats)
            std::fprintf(stderr, "stats frames %d presented %d\n", runtime_.frames_run(),
                         presented_);
        return 0;
    }

    // The window and what draws in it; false, said on stderr, when either
    // cannot be made.
    bool open_window() {
        window_ = create_window(options_);
        if (window_ == nullptr) return false;
#ifdef __EMSCRIPTEN__
        return fit_page_surface();
#endif
        SDL_SetWindowMinimumSize(window_, smallest_screen.width, smallest_screen.height);
        renderer_ = create_renderer(window_);
        return renderer_ != nullptr;
    }

#ifdef __EMSCRIPTEN__
    // SDL's own framebuffer in a page has as many pixels as the canvas has
    // CSS pixels, whatever devicePixelRatio is, and would be drawn blurred or
    // in a corner. So the app draws with SDL's software renderer into a
    // surface of the canvas's own pixels, made again when their number
    // changes, and puts it on the canvas itself (put_on_page_canvas).
    bool fit_page_surface() {
        int w = 0, h = 0;
        page_canvas_size(w, h);
        if (page_surface_ != nullptr && page_surface_->w == w && page_surface_->h == h) return true;
        painter_.reset();
        if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
        renderer_ = nullptr;
        SDL_FreeSurface(page_surface_);
        // Without alpha, as the screenshot's: the screen is opaque.
        page_surface_ = SDL_CreateRGBSurfaceWithFormat(0, std::max(w, 1), std::max(h, 1), 32,
                                                       SDL_PIXELFORMAT_XBGR8888);
        if (page_surface_ != nullptr) renderer_ = SDL_CreateSoftwareRenderer(page_surface_);
        if (renderer_ == nullptr) {
            std::fprintf(stderr, "cradle: cannot draw in the page: %s\n", SDL_GetError());
            return false;
        }
        painter_ = std::make_unique<Painter>(renderer_, fonts_, page_surface_);
        return true;
    }
#endif

    // The steps handed in to play first (a script's), a frame after each.
    void play_opening_steps() {
        for (const auto& step : options_.opening_steps) {
            if (runtime_.ended() || closed_) break;
            step(runtime_);
            SDL_Event event;
            while (SDL_PollEvent(&event)) handle(event);
            frame();
        }
    }

    // Until the app ends or the window closes: a frame only when something
    // changed, and in between, waiting for an event or for what time moves.
    void draw_on_demand() {
        bool need_frame = false;
        while (!runtime_.ended() && !closed_) {
            if ((need_frame || options_.continuous) && screen_.may_draw()) {
                frame();
                need_frame = false;
            }
            if (runtime_.ended()) break;
            SDL_Event event;
            // In the background nothing is drawn, so only an event can matter.
            const int wait = !screen_.may_draw() ? -1 : options_.continuous ? 0 : next_wake();
            const bool got =
                wait < 0 ? SDL_WaitEvent(&event) == 1 : SDL_WaitEventTimeout(&event, wait) == 1;
            if (got) {
                need_frame |= handle(event);
                // Once ended, by the window or the system, nothing more is acted on.
                while (!closed_ && SDL_PollEvent(&event)) need_frame |= handle(event);
            }
            need_frame |= tick() || screen_.reading_changed();
        }
    }

    // ---- frames -----------------------------------------------------------

    void frame() {
        int ww = 0, wh = 0;
        SDL_GetWindowSize(window_, &ww, &wh);
        // The components see the room the window has for the text.
        screen_.set_size(static_cast<float>(ww), static_cast<float>(wh));
        runtime_.frame();
        if (runtime_.ended()) return;
#ifdef __EMSCRIPTEN__
        if (!fit_page_surface()) return;
#endif
        int pw = 0, ph = 0;
        SDL_GetRendererOutputSize(renderer_, &pw, &ph);
        SDL_GetWindowSize(window_, &ww, &wh);
        const float scale = ww > 0 ? static_cast<float>(pw) / static_cast<float>(ww) : 1;
        if (scale != fonts_.scale()) {
            fonts_.set_scale(scale);
            painter_->drop_textures();
            screen_.rescaled();
        }
        screen_.lay_out(static_cast<float>(ww), static_cast<float>(wh));
        input_method_.follow(screen_);
        screen_.draw(scale, painter_->pictures(), frame_list_, SDL_GetTicks());
        painter_->paint(frame_list_);
        SDL_RenderPresent(renderer_);
#ifdef __EMSCRIPTEN__
        put_on_page_canvas(*page_surface_);
#endif
        ++presented_;
        report(0);
    }

    void report(std::uint32_t event_type) const {
        if (options_.watch)
            options_.watch(
                {event_type, presented_, screen_.may_draw(), painter_->holds_textures()});
    }

    // Milliseconds until something will need a frame by itself; -1 for never.
    int next_wake() const {
        const Uint32 now = SDL_GetTicks();
        const int wait = screen_.next_wake(now);
        const int ad = ad_load_.wait(runtime_.ads().load_pending(), now);
        return wait < 0 ? ad : ad < 0 ? wait : std::min(wait, ad);
    }

    // Work that time alone moves on; true when a frame is due.
    bool tick() {
        const Uint32 now = SDL_GetTicks();
        const bool due = screen_.tick(now);
        // The frame lets the network finish the load.
        return ad_load_.tick(runtime_.ads().load_pending(), now) || due;
    }

    // ---- input ------------------------------------------------------------

    // True when the screen may have changed.
    bool handle(const SDL_Event& e) {
        const bool changed = act_on(e);
        input_method_.follow(screen_);
        report(e.type);
        return changed;
    }

    bool act_on(const SDL_Event& e) {
        const bool editing = screen_.entry().focused().has_value();
        const float w = screen_.view().width(), h = screen_.view().height();
#ifdef __EMSCRIPTEN__
        InputEvent p = page_scroll_.placed_now(translate(e, w, h, editing));
#else
        InputEvent p = translate(e, w, h, editing);
#endif
        if (p.kind == InputEvent::Kind::paste && editing) p.text = clipboard_text();
        const bool changed = screen_.apply(p, SDL_GetTicks());
        // What the window holds itself.
        switch (p.kind) {
        case InputEvent::Kind::close: closed_ = true; break;
        case InputEvent::Kind::device_reset: painter_->drop_textures(); break;
        // Away, the app is the first the system ends for memory, and the GL
        // context may go: keep nothing that can be made again. What is on
        // screen stays; the next frame makes what it needs.
        case InputEvent::Kind::background:
        case InputEvent::Kind::low_memory:
            painter_->drop_textures();
            fonts_.drop_widths();
            break;
        default: break;
        }
        return changed;
    }

    Runtime& runtime_;
    SdlPhone phone_;
    FontLibrary& fonts_;
    const WindowOptions& options_;
    Screen screen_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<Painter> painter_;
    DisplayList frame_list_; // kept between frames for its storage
    InputMethodPlace input_method_;
    AdLoadDelay ad_load_;
    int presented_ = 0;
    bool closed_ = false;
#ifdef __EMSCRIPTEN__
    // SDL calls this as each event is queued, from the browser's handlers.
    static int wake_page(void* self, SDL_Event*) {
        auto* app = static_cast<WindowApp*>(self);
        if (app->idle_) {
            app->idle_ = false;
            emscripten_resume_main_loop();
        }
        return 0;
    }

    // ---- the page's text input (page_keys.h) -----------------------------

public:
    // What the reader's typing left in the page's text input, whole. What
    // the field keeps is the app's to decide; the input is told when that
    // differs from what it holds.
    void typed_in_page(const char* text) {
        if (runtime_.ended() || closed_) return;
        need_frame_ |= screen_.entry().replace(text);
        input_method_.follow(screen_);
        if (screen_.entry().focused()) {
            const std::string kept = screen_.entry().typed();
            if (kept != text) set_page_keys_text(kept);
        }
        draw_now();
    }

    // At a tap's end, from the browser's handler of it, after SDL's own has
    // queued it. The events are acted on now and not at the next animation
    // frame: a tap that focuses a field gives the page's input the browser's
    // focus while the browser is still in the reader's gesture, the only time
    // a phone's browser brings up its keyboard for it.
    void act_now() {
        if (runtime_.ended() || closed_) return;
        draw_now();
        SDL_Event event;
        page_scroll_.batch_starts();
        while (!closed_ && SDL_PollEvent(&event)) need_frame_ |= handle(event);
        draw_now();
    }

    // The input lost the browser's focus to something else (a phone
    // keyboard's Done): the editing ends with it.
    void page_keys_left() {
        if (runtime_.ended() || closed_ || !screen_.entry().end()) return;
        need_frame_ = true;
        input_method_.follow(screen_);
        draw_now();
    }

private:
    // What the page changed between turns is drawn at once, not at the next
    // turn: the layout then always matches what the app holds, and the next
    // event (the page may hand one over before that turn) is acted on where
    // things now are, as in a turn, whose events come after its last frame.
    void draw_now() {
        if (need_frame_ && screen_.may_draw() && !runtime_.ended() && !closed_) {
            frame();
            need_frame_ = false;
        }
        wake_page(this, nullptr);
    }

    SDL_Surface* page_surface_ = nullptr; // what the app draws into, the canvas's pixels
    bool need_frame_ = false;             // a frame is due at the next turn
    bool idle_ = false;                   // the loop is stopped until an event comes
    int turns_ = 0;
    PageScroll page_scroll_;
#endif
};

} // namespace

int run_window(Runtime& runtime, FontLibrary& fonts, const WindowOptions& options) {
    WindowApp app(runtime, fonts, options);
    return app.run();
}

#ifdef __EMSCRIPTEN__
namespace {
// The one window of the page, alive while the browser calls its turns.
std::unique_ptr<WindowApp> page_window;

void page_turn() {
    // Nothing may leave a browser callback as an exception: that would stop
    // the page without a word.
    try {
        if (page_window->step()) return;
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
    if (!page_window) return;
    try {
        act(*page_window);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "cradle: %s\n", e.what());
    }
}
} // namespace

extern "C" {
EMSCRIPTEN_KEEPALIVE void cradle_page_typed(const char* text) {
    from_page([text](WindowApp& app) { app.typed_in_page(text); });
}
EMSCRIPTEN_KEEPALIVE void cradle_page_act_now() {
    from_page([](WindowApp& app) { app.act_now(); });
}
EMSCRIPTEN_KEEPALIVE void cradle_page_keys_left() {
    from_page([](WindowApp& app) { app.page_keys_left(); });
}
}

int start_window_in_page(Runtime& runtime, FontLibrary& fonts, const WindowOptions& options) {
    page_window = std::make_unique<WindowApp>(runtime, fonts, options);
    if (const int code = page_window->start_in_page(); code != 0) {
        page_window.reset();
        return code;
    }
    // At the browser's frame rate (0: its animation frames), returning at once.
    emscripten_set_main_loop(page_turn, 0, 0);
    return 0;
}
#endif

} // namespace cradle
