#include "runtime/view/input/pointer_input.h"

#include <cmath>

#include "runtime/view/ad_geometry.h"

namespace cradle {

void PointerInput::scrolled(std::uint32_t scroll, float dy, std::uint32_t now) {
    scroll_ = scroll;
    bar_until_ = now + scroll_bar_ms;
    if (const Layout::ScrollState* state = layout_.scroll_state(scroll)) {
        layout_.sliding().scrolled(scroll, dy, state->offset, now);
        if (less_motion_) layout_.sliding().settle();
    }
}

float PointerInput::scroll_part(std::uint32_t scroll, float dy, std::uint32_t now) {
    const Layout::ScrollState* state = layout_.scroll_state(scroll);
    if (state == nullptr) return 0;
    const float before = state->offset;
    if (!layout_.scroll_by(scroll, dy)) return 0;
    scrolled(scroll, state->offset - before, now);
    return state->offset - before;
}

Runtime::TapResult PointerInput::tap(std::uint32_t control) {
    if (entry_ != nullptr && runtime_.description().elements[control].kind == ElementKind::field) {
        entry_->tap(control);
        return Runtime::TapResult::delivered;
    }
    if (entry_ != nullptr) entry_->end();
    shown_by_tap_.before(layout_);
    return runtime_.tap({control});
}

bool PointerInput::follow(PageLink link) {
    const LinkMark* mark = link_mark(layout_, link);
    if (mark == nullptr) return false;
    if (entry_ != nullptr) entry_->end();
    momentum_ = 0;
    runtime_.graph().ask_for_heading({link.page}, mark->target);
    return true;
}

bool PointerInput::scroll(std::uint32_t view, float dy, std::uint32_t now) {
    momentum_ = 0;
    if (!layout_.scroll_by(view, dy)) return false;
    scrolled(view, dy, now);
    return true;
}

bool PointerInput::down(PointerId id, float x, float y, std::uint32_t now) {
    // The same pointer down again lost its up on the way (the window lost
    // the mouse, say): it starts afresh.
    if (press_ && !(press_->id == id)) {
        const bool looked_pressed = pressed().has_value();
        press_->control.reset();
        press_->cancelled = true;
        return looked_pressed;
    }
    momentum_ = 0;
    Press p;
    p.id = id;
    p.x0 = p.x = x;
    p.y0 = p.y = y;
    p.time = now;
    if (!runtime_.ads().covering()) {
        p.control = view_.hit(x, y);
        p.scroll = view_.scroll_at(x, y);
    }
    press_ = p;
    return p.control.has_value();
}

bool PointerInput::move(PointerId id, float x, float y, std::uint32_t now) {
    if (!press_ || !(press_->id == id)) return false;
    Press& p = *press_;
    const float dx = x - p.x;
    const float dy = y - p.y;
    if (!p.dragging && std::hypot(x - p.x0, y - p.y0) > tap_slop) {
        p.dragging = true;
        p.control.reset();
    }
    bool changed = p.dragging;
    if (p.dragging && (dx != 0 || dy != 0)) {
        float taken = 0;
        if (p.scroll && dy != 0) {
            taken = scroll_part(*p.scroll, -dy, now);
            const float dt = static_cast<float>(now - p.time) / 1000.0f;
            if (dt > 0) p.velocity = 0.6f * p.velocity + 0.4f * (-dy / dt);
            p.time = now;
        }
        if (enclosing_ != nullptr) {
            const EnclosingScroll::Moved around = enclosing_->scroll_by(-dx, -dy - taken);
            // The screen moved under the pointer: the pointer is as much
            // further into it, where it stays.
            x += around.x;
            y += around.y;
        }
    }
    p.x = x;
    p.y = y;
    return changed;
}

bool PointerInput::up(PointerId id, float x, float y, std::uint32_t now) {
    if (!press_ || !(press_->id == id)) return false;
    const Press p = *press_;
    press_.reset();
    if (runtime_.ads().covering() && !p.cancelled) {
        if (interstitial_close(layout_).contains(x, y))
            runtime_.ads().close();
        else if (const auto under = view_.hit(x, y))
            tap(*under); // the runtime notes it as covered
        return true;
    }
    if (p.dragging) {
        // Still moving when let go: the content carries on, unless the
        // reader asked for less motion.
        if (!less_motion_ && p.scroll && now - p.time < 80 && std::fabs(p.velocity) > 50) {
            momentum_ = p.velocity;
            scroll_ = p.scroll;
            last_tick_ = now;
        }
        return true;
    }
    // A tap lands only where it began.
    if (p.control && view_.hit(x, y) == p.control) {
        tap(*p.control);
    } else if (!p.control) {
        const std::optional<PageLink> link = view_.link_at(x, y);
        if (link && link == view_.link_at(p.x0, p.y0))
            follow(*link);
        else if (entry_ != nullptr)
            entry_->end(); // a tap on no control
    }
    return true;
}

bool PointerInput::wheel(float x, float y, float notches, std::uint32_t now) {
    if (runtime_.ads().covering()) return false;
    const float dy = -notches * wheel_step;
    float taken = 0;
    if (const auto scroll = view_.scroll_at(x, y)) {
        momentum_ = 0;
        taken = scroll_part(*scroll, dy, now);
    }
    if (enclosing_ != nullptr && dy != taken) enclosing_->scroll_by(0, dy - taken);
    return taken != 0;
}

void PointerInput::cancel() {
    press_.reset();
    momentum_ = 0;
}

bool PointerInput::tick(std::uint32_t now) {
    bool due = false;
    if (momentum_ != 0 && scroll_) {
        const float dt = static_cast<float>(now - last_tick_) / 1000.0f;
        if (dt > 0) {
            if (layout_.scroll_by(*scroll_, momentum_ * dt))
                scrolled(*scroll_, momentum_, now);
            else
                momentum_ = 0;
            momentum_ *= std::exp(-dt / 0.35f);
            if (std::fabs(momentum_) < 8) momentum_ = 0;
            due = true;
        }
    }
    if (bar_until_ != 0 && now >= bar_until_) {
        bar_until_ = 0;
        due = true; // the bar goes
    }
    if (layout_.sliding().tick(now)) due = true;
    last_tick_ = now;
    return due;
}

std::optional<std::uint32_t> PointerInput::pressed() const {
    if (press_ && !press_->dragging) return press_->control;
    return std::nullopt;
}

std::optional<std::uint32_t> PointerInput::scrolling(std::uint32_t now) const {
    if (bar_until_ != 0 && now < bar_until_) return scroll_;
    return std::nullopt;
}

int PointerInput::next_wake(std::uint32_t now) const {
    if (momentum_ != 0 || layout_.sliding().next_wake() >= 0) return 16;
    if (bar_until_ == 0) return -1;
    return bar_until_ > now ? static_cast<int>(bar_until_ - now) : 0;
}

} // namespace cradle
