#include "runtime/sdl/window_app.h"

#include <SDL.h>

#include <cmath>
#include <cstdio>
#include <memory>

#include "runtime/layout/layout.h"
#include "runtime/sdl/offscreen.h"
#include "runtime/sdl/scene_painter.h"

namespace cradle {

namespace {

constexpr int design_width = 360;
constexpr int design_height = 720;
// How far a finger may move and still tap, in units.
constexpr float tap_slop = 10;
// A requested ad takes this long to load in the window, as a network would.
constexpr Uint32 ad_load_ms = 400;
// The scroll bar stays this long after the last movement.
constexpr Uint32 scroll_bar_ms = 700;
// A wheel notch scrolls this far.
constexpr float wheel_step = 48;

class WindowApp {
public:
    WindowApp(Runtime& runtime, FontLibrary& fonts, const WindowOptions& options)
        : runtime_(runtime), fonts_(fonts), options_(options), layout_(runtime.description(), fonts) {}

    int run() {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            std::fprintf(stderr, "cradle: cannot start the video subsystem: %s\n", SDL_GetError());
            return 1;
        }
        SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");
        window_ = SDL_CreateWindow("Cradle", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, design_width,
                                   design_height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (window_ == nullptr) {
            std::fprintf(stderr, "cradle: cannot open a window: %s\n", SDL_GetError());
            return 1;
        }
        SDL_SetWindowMinimumSize(window_, 320, 480);
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        if (renderer_ == nullptr) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
        if (renderer_ == nullptr) {
            std::fprintf(stderr, "cradle: cannot draw in the window: %s\n", SDL_GetError());
            return 1;
        }
        painter_ = std::make_unique<ScenePainter>(renderer_, fonts_, runtime_.description());

        bool need_frame = true;
        while (!runtime_.ended() && !closed_) {
            if (need_frame || options_.continuous) {
                frame();
                need_frame = false;
            }
            if (runtime_.ended()) break;
            SDL_Event event;
            const int wait = options_.continuous ? 0 : next_wake();
            const bool got = wait < 0 ? SDL_WaitEvent(&event) == 1 : SDL_WaitEventTimeout(&event, wait) == 1;
            if (got) {
                need_frame |= handle(event);
                while (SDL_PollEvent(&event)) need_frame |= handle(event);
            }
            need_frame |= tick();
        }
        painter_.reset();
        SDL_DestroyRenderer(renderer_);
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        if (options_.stats)
            std::fprintf(stderr, "stats frames %d presented %d\n", runtime_.frames_run(), presented_);
        return 0;
    }

private:
    // ---- frames -----------------------------------------------------------

    void frame() {
        runtime_.frame();
        if (runtime_.ended()) return;
        int pw = 0, ph = 0, ww = 0, wh = 0;
        SDL_GetRendererOutputSize(renderer_, &pw, &ph);
        SDL_GetWindowSize(window_, &ww, &wh);
        const float scale = ww > 0 ? static_cast<float>(pw) / static_cast<float>(ww) : 1;
        if (scale != fonts_.scale()) {
            fonts_.set_scale(scale);
            painter_->drop_textures();
            laid_out_revision_ = ~0ull;
        }
        const float strip = banner_strip(runtime_.ads());
        if (laid_out_revision_ != runtime_.graph().revision() || ww != laid_out_w_ || wh != laid_out_h_ ||
            strip != laid_out_strip_) {
            layout_.update(runtime_.graph(), static_cast<float>(ww), static_cast<float>(wh), strip);
            laid_out_revision_ = runtime_.graph().revision();
            laid_out_w_ = ww;
            laid_out_h_ = wh;
            laid_out_strip_ = strip;
        }
        PaintState state;
        if (press_ && !press_->dragging) state.pressed = press_->control;
        if (SDL_GetTicks() < scroll_bar_until_ && scrolled_) state.scrolling.insert(*scrolled_);
        painter_->paint(layout_, runtime_.ads(), state);
        SDL_RenderPresent(renderer_);
        ++presented_;
    }

    // Milliseconds until something will need a frame by itself; -1 for never.
    int next_wake() const {
        if (momentum_ != 0) return 0;
        Uint32 at = 0;
        if (runtime_.ads().load_pending() && ad_ready_at_ != 0) at = ad_ready_at_;
        if (scroll_bar_until_ != 0 && (at == 0 || scroll_bar_until_ < at)) at = scroll_bar_until_;
        if (at == 0) return -1;
        const Uint32 now = SDL_GetTicks();
        return at > now ? static_cast<int>(at - now) : 0;
    }

    // Work that time alone moves on; true when a frame is due.
    bool tick() {
        bool due = false;
        const Uint32 now = SDL_GetTicks();
        if (runtime_.ads().load_pending()) {
            if (ad_ready_at_ == 0) ad_ready_at_ = now + ad_load_ms;
            if (now >= ad_ready_at_) {
                ad_ready_at_ = 0;
                due = true;  // the frame lets the network finish the load
            }
        } else {
            ad_ready_at_ = 0;
        }
        if (momentum_ != 0 && scrolled_) {
            const float dt = static_cast<float>(now - last_tick_) / 1000.0f;
            if (dt > 0) {
                if (!layout_.scroll_by(*scrolled_, momentum_ * dt)) momentum_ = 0;
                momentum_ *= std::exp(-dt / 0.35f);
                if (std::fabs(momentum_) < 8) momentum_ = 0;
                scroll_bar_until_ = now + scroll_bar_ms;
                due = true;
            }
        }
        if (scroll_bar_until_ != 0 && now >= scroll_bar_until_) {
            scroll_bar_until_ = 0;
            due = true;  // hide the bar
        }
        last_tick_ = now;
        return due;
    }

    // ---- input ------------------------------------------------------------

    struct Press {
        std::optional<std::uint32_t> control;
        std::optional<std::uint32_t> scroll;
        float x0 = 0, y0 = 0, x = 0, y = 0;
        Uint32 time = 0;
        bool dragging = false;
        float velocity = 0;
    };

    // True when the screen may have changed.
    bool handle(const SDL_Event& e) {
        switch (e.type) {
        case SDL_QUIT: closed_ = true; return false;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_CLOSE) closed_ = true;
            return true;
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET: painter_->drop_textures(); return true;
        case SDL_KEYDOWN:
            if (e.key.repeat == 0 && (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK)) {
                runtime_.press_back();
                return true;
            }
            return false;
        case SDL_MOUSEBUTTONDOWN:
            // Touches arrive as finger events; their mouse copies are dropped
            // so that every tap counts once.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return false;
            return down(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) return false;
            return move(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return false;
            return up(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
        case SDL_FINGERDOWN: return down(e.tfinger.x * layout_.width(), e.tfinger.y * layout_.height());
        case SDL_FINGERMOTION: return move(e.tfinger.x * layout_.width(), e.tfinger.y * layout_.height());
        case SDL_FINGERUP: return up(e.tfinger.x * layout_.width(), e.tfinger.y * layout_.height());
        case SDL_MOUSEWHEEL: {
            int mx = 0, my = 0;
            SDL_GetMouseState(&mx, &my);
            const auto scroll = layout_.scroll_at(static_cast<float>(mx), static_cast<float>(my));
            if (!scroll || runtime_.ads().covering()) return false;
            scrolled_ = scroll;
            momentum_ = 0;
            if (layout_.scroll_by(*scroll, -e.wheel.preciseY * wheel_step))
                scroll_bar_until_ = SDL_GetTicks() + scroll_bar_ms;
            return true;
        }
        default: return false;
        }
    }

    bool down(float x, float y) {
        momentum_ = 0;
        Press p;
        p.x0 = p.x = x;
        p.y0 = p.y = y;
        p.time = SDL_GetTicks();
        if (!runtime_.ads().covering()) {
            p.control = layout_.hit(x, y);
            p.scroll = layout_.scroll_at(x, y);
        }
        press_ = p;
        return p.control.has_value();
    }

    bool move(float x, float y) {
        if (!press_) return false;
        Press& p = *press_;
        const float dy = y - p.y;
        const Uint32 now = SDL_GetTicks();
        if (!p.dragging && std::hypot(x - p.x0, y - p.y0) > tap_slop) {
            p.dragging = true;
            if (!p.scroll) p.control.reset();
        }
        bool changed = false;
        if (p.dragging && p.scroll) {
            scrolled_ = p.scroll;
            if (layout_.scroll_by(*p.scroll, -dy)) {
                scroll_bar_until_ = now + scroll_bar_ms;
                changed = true;
            }
            const float dt = static_cast<float>(now - p.time) / 1000.0f;
            if (dt > 0) p.velocity = 0.6f * p.velocity + 0.4f * (-dy / dt);
            p.time = now;
        }
        p.x = x;
        p.y = y;
        return changed || p.dragging;
    }

    bool up(float x, float y) {
        if (!press_) return false;
        const Press p = *press_;
        press_.reset();
        if (runtime_.ads().covering()) {
            if (ScenePainter::interstitial_close(layout_).contains(x, y)) runtime_.ads().close();
            else if (const auto under = layout_.hit(x, y)) runtime_.tap({*under});
            return true;
        }
        if (p.dragging) {
            if (p.scroll && SDL_GetTicks() - p.time < 80) momentum_ = p.velocity;
            return true;
        }
        if (p.control && layout_.hit(x, y) == p.control) runtime_.tap({*p.control});
        return true;
    }

    Runtime& runtime_;
    FontLibrary& fonts_;
    const WindowOptions& options_;
    Layout layout_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<ScenePainter> painter_;
    std::uint64_t laid_out_revision_ = ~0ull;
    int laid_out_w_ = -1, laid_out_h_ = -1;
    float laid_out_strip_ = -1;
    std::optional<Press> press_;
    std::optional<std::uint32_t> scrolled_;
    float momentum_ = 0;  // units per second
    Uint32 scroll_bar_until_ = 0;
    Uint32 ad_ready_at_ = 0;
    Uint32 last_tick_ = 0;
    int presented_ = 0;
    bool closed_ = false;
};

} // namespace

int run_window(Runtime& runtime, FontLibrary& fonts, const WindowOptions& options) {
    WindowApp app(runtime, fonts, options);
    return app.run();
}

} // namespace cradle
