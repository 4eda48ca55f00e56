#pragma once

#include <cstdint>
#include <optional>

#include "runtime/runtime.h"
#include "runtime/view/input/reveal.h"
#include "runtime/view/input/text_entry.h"
#include "runtime/view/view.h"

namespace cradle {

// Which pointer an event comes from: the mouse, or one finger of one touch
// device (finger ids are only unique on their device).
struct PointerId {
    static constexpr std::int64_t mouse_device = -2; // no touch device has it
    PointerId() = default;
    PointerId(std::int64_t touch_device, std::int64_t touch_finger)
        : device(touch_device), finger(touch_finger) {}
    std::int64_t device = mouse_device;
    std::int64_t finger = 0;
    bool operator==(const PointerId&) const = default;
};

// Turns presses, moves and releases of a finger or the mouse into taps on
// controls and scrolling of scroll views. Positions are in units, times in
// milliseconds. A press that moves further than a small slop is a drag, not
// a tap; a drag released while still moving carries on with momentum.
// Each pointer is followed by its id: the first one down drives until it
// lifts, and others are ignored meanwhile, except that putting one down
// turns the first one's press from a pending tap into nothing (two fingers
// are not a tap); a drag goes on with the first finger.
class PointerInput {
public:
    static constexpr float tap_slop = 10;   // units
    static constexpr float wheel_step = 48; // units per notch
    static constexpr std::uint32_t scroll_bar_ms = 700;

    // A tap on a field gives it the focus in `entry`, and a tap anywhere
    // else ends its editing; without one, a tap on a field does nothing.
    PointerInput(Runtime& runtime, View& view, TextEntry* entry = nullptr)
        : runtime_(runtime), view_(view), layout_(view.layout()), entry_(entry) {}

    // Each returns true when the screen may have changed.
    bool down(PointerId id, float x, float y, std::uint32_t now);
    bool move(PointerId id, float x, float y, std::uint32_t now);
    bool up(PointerId id, float x, float y, std::uint32_t now);
    // The mouse's.
    bool down(float x, float y, std::uint32_t now) { return down(PointerId{}, x, y, now); }
    bool move(float x, float y, std::uint32_t now) { return move(PointerId{}, x, y, now); }
    bool up(float x, float y, std::uint32_t now) { return up(PointerId{}, x, y, now); }
    bool wheel(float x, float y, float notches, std::uint32_t now);
    // Forgets every pointer that is down, tapping nothing: the window lost
    // them (it went to the background).
    void cancel();
    // Moves on what runs by itself (momentum, the scroll bar's fading).
    bool tick(std::uint32_t now);
    // A tap on a control, from a pointer or a key: what it newly shows in a
    // scroll view is brought into view by the next laid_out(). A field
    // takes the focus instead.
    Runtime::TapResult tap(std::uint32_t control);
    // Scrolls a view as a drag would (stopping any momentum, showing the
    // bar); false when it was already at that end.
    bool scroll(std::uint32_t view, float dy, std::uint32_t now);
    // Called after every frame, once the layout is up to date; true when a
    // view moved to show what a tap opened.
    bool laid_out() { return shown_by_tap_.reveal(layout_, runtime_.description()); }

    // The control under a finger that is down, drawn pressed.
    std::optional<std::uint32_t> pressed() const;
    // The scroll view whose bar shows, if any.
    std::optional<std::uint32_t> scrolling(std::uint32_t now) const;
    // Milliseconds until tick() has work, or -1 when nothing runs by itself.
    int next_wake(std::uint32_t now) const;
    float momentum() const { return momentum_; }

private:
    struct Press {
        PointerId id;
        std::optional<std::uint32_t> control;
        std::optional<std::uint32_t> scroll;
        float x0 = 0, y0 = 0, x = 0, y = 0;
        std::uint32_t time = 0;
        bool dragging = false;
        bool cancelled = false; // another pointer came down: no tap
        float velocity = 0;     // units per second, for the momentum
    };
    void scrolled(std::uint32_t scroll, std::uint32_t now);

    Runtime& runtime_;
    View& view_;
    Layout& layout_;
    TextEntry* entry_;
    ShownByTap shown_by_tap_;
    std::optional<Press> press_;
    std::optional<std::uint32_t> scroll_;
    float momentum_ = 0;
    std::uint32_t bar_until_ = 0;
    std::uint32_t last_tick_ = 0;
};

} // namespace cradle
