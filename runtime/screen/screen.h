#pragma once

#include <cstdint>
#include <optional>

#include "runtime/runtime.h"
#include "runtime/screen/input_event.h"
#include "runtime/view/display/display_list.h"
#include "runtime/view/display/palette.h"
#include "runtime/view/display/picture_sizes.h"
#include "runtime/view/input/keyboard_focus.h"
#include "runtime/view/input/pointer_input.h"
#include "runtime/view/input/text_entry.h"
#include "runtime/view/text_metrics.h"
#include "runtime/view/view.h"

namespace cradle {

// The running app as one screen shows it: the view, and the input that
// reaches it (pointers, the keyboard's focus, the field typed into). Every
// driver (a window, a page, a screenshot, a script's finger, a test) takes
// input, lays out and draws through one, in this order each frame:
//
//     apply(...)  the events since the last frame
//     set_size()  before the runtime's frame, so components see the room
//     runtime.frame()
//     lay_out()   the reader's settings and the size, then what the input
//                 side checks against the new places
//     draw(...)
//
// Time is the driver's, in milliseconds, passed in; nothing here reads a
// clock.
class Screen {
public:
    Screen(Runtime& runtime, TextMeasurer& measurer);
    Screen(const Screen&) = delete;
    Screen& operator=(const Screen&) = delete;

    // Acts on one event; true when what is shown may have changed. What the
    // screen holds is handled here for every kind; what the driver holds
    // (its window, its textures, the fonts' widths) is the driver's to drop
    // on close, device_reset, background and low_memory.
    bool apply(const InputEvent& event, std::uint32_t now);
    // Moves on what runs by itself (momentum, the scroll bar's fading).
    bool tick(std::uint32_t now) { return input_.tick(now); }
    // Milliseconds until tick() has work, or -1 when nothing runs by itself.
    int next_wake(std::uint32_t now) const { return input_.next_wake(now); }

    // The screen's size in units; the runtime is told at once, so that its
    // next frame's components see the room the text has.
    void set_size(float width, float height);
    // Lays out at the size last set, with the reader's text size and theme
    // as the runtime has them now; then what a tap opened is brought into
    // view, and a focus whose control or field went is dropped.
    void lay_out();
    void lay_out(float width, float height) {
        set_size(width, height);
        lay_out();
    }
    // The text is measured at another scale from now on.
    void rescaled() { view_.rescaled(); }
    // The reader's settings, as the screen draws them (the size it has room
    // for), differ from those of the last layout.
    bool reading_changed() const;

    // The frame at `scale` pixels a unit, with what the input side adds at
    // `now`: the pressed control, the focus ring, the field's caret and
    // composition, the bar of a view being scrolled.
    void draw(float scale, PictureSizes& pictures, DisplayList& out, std::uint32_t now = 0) const;

    // Where the field being edited is, for an input method's window; none
    // when no field is edited or it is not laid out yet.
    std::optional<Rect> editing_place() const;
    // Whether the app is on screen (the background and foreground events).
    bool may_draw() const { return lifecycle_.may_draw(); }

    Runtime& runtime() { return runtime_; }
    const Runtime& runtime() const { return runtime_; }
    View& view() { return view_; }
    const View& view() const { return view_; }
    TextEntry& entry() { return entry_; }
    const TextEntry& entry() const { return entry_; }
    PointerInput& pointer() { return input_; }
    KeyboardFocus& focus() { return focus_; }
    const KeyboardFocus& focus() const { return focus_; }
    const PointerInput& pointer() const { return input_; }
    // The colours the last layout was drawn in, the reader's theme.
    const Palette& palette() const { return palette_; }

private:
    Runtime& runtime_;
    View view_;
    Palette palette_;   // light until a layout finds the reader's theme dark
    bool dark_ = false; // as last asked, whether or not the scene has a dark look
    TextEntry entry_;
    PointerInput input_;
    KeyboardFocus focus_;
    LifecycleState lifecycle_;
    float width_ = 0, height_ = 0;
};

} // namespace cradle
