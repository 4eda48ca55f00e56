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

// What the screen sits in and scrolls with, where the screen is larger than
// the room it has (a web page smaller than the smallest screen the app lays
// out, which the page scrolls). A drag or the wheel moves it by what the
// screen's own scroll views leave over.
class EnclosingScroll {
public:
    struct Moved {
        float x = 0, y = 0;
    };
    virtual ~EnclosingScroll() = default;
    // Moves by dx, dy units, positive to bring more of the screen's right
    // and bottom into sight; how far it moved each way (less at its ends).
    virtual Moved scroll_by(float dx, float dy) = 0;
};

// Turns presses, moves and releases of a finger or the mouse into taps on
// controls and scrolling of scroll views. Positions are in units, times in
// milliseconds. A press that moves further than a small slop is a drag, not
// a tap; a drag released while still moving carries on with momentum.
// Each pointer is followed by its id: the first one down drives until it
// lifts, and others are ignored meanwhile, except that putting one down
// turns the first one's press from a pending tap into nothing (two fingers
// are not a tap); a drag goes on with the first finger. With an enclosing
// scroll, what a drag's scroll view does not take (its sideways part, any
// part beyond the view's ends, or all of it where no view is under it) and
// the wheel's beyond its view's ends move that instead.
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
    // Moves on what runs by itself (momentum, the scroll bar's fading, the
    // bars sliding away or back).
    bool tick(std::uint32_t now);
    // A tap on a control, from a pointer or a key: what it newly shows in a
    // scroll view is brought into view by the next laid_out(). A field
    // takes the focus instead.
    Runtime::TapResult tap(std::uint32_t control);
    // A tap on a page's link to one of its headings, from a pointer or a
    // key: the page is scrolled to that heading at the next layout, as a
    // component's request would scroll it. False when there is no such link.
    bool follow(PageLink link);
    // A drag stops where the finger lets go, with no momentum after it, and
    // bars slide away or back at once: the device's setting for less motion.
    void reduce_motion() { less_motion_ = true; }
    // What the screen scrolls within, if anything; it must outlive this.
    void enclose_in(EnclosingScroll* enclosing) { enclosing_ = enclosing; }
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
    // A scroll the reader made, by dy: its bar shows, and what slides away
    // with its page is told.
    void scrolled(std::uint32_t scroll, float dy, std::uint32_t now);
    // Moves a scroll view by dy, as far as its ends let it; how far it moved.
    float scroll_part(std::uint32_t scroll, float dy, std::uint32_t now);

    Runtime& runtime_;
    View& view_;
    Layout& layout_;
    TextEntry* entry_;
    EnclosingScroll* enclosing_ = nullptr;
    ShownByTap shown_by_tap_;
    std::optional<Press> press_;
    std::optional<std::uint32_t> scroll_;
    float momentum_ = 0;
    bool less_motion_ = false;
    std::uint32_t bar_until_ = 0;
    std::uint32_t last_tick_ = 0;
};

} // namespace cradle
