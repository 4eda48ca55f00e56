#pragma once

#include <cstdint>

#include "runtime/headless/script.h"
#include "runtime/runtime.h"
#include "runtime/screen/screen.h"
#include "runtime/view/screen_size.h"
#include "runtime/view/text_metrics.h"

namespace cradle {

// Presses controls for a script the way a person's finger does: the screen
// is laid out at a fixed size, the control is scrolled into view, and the
// press goes down and up at the centre of its place through the same pointer
// handling the window uses (a Screen), so what is drawn over the control takes the
// press instead. That is noted as `note tap-ignored <control> covered-by
// <element>`, or `out-of-view` when the centre still lies outside what of
// the control may be tapped.
class Finger final : public Presser {
public:
    Finger(Runtime& runtime, TextMeasurer& measurer, ScreenSize screen);

    void press(ElementHandle control) override;
    // Tab moves the focus through the controls and fields as the window's
    // does (each move traced `focus <e>`), Enter taps the focused control or
    // ends the editing of a field.
    void press_key(FocusKey key) override;
    TextEntry& text_entry() override { return screen_.entry(); }
    // As a screen reader activates it: the node named `target` (an element
    // id, or the words a reader hears) in the screen's semantics tree, laid
    // out now, takes its activate action. Not in the tree (hidden, covered,
    // or no such name): noted as `note activate-ignored <target>`.
    void activate(std::string_view target) override;
    // Down at the view's centre, up by `units` a few at a frame, held still
    // and lifted: no momentum follows; then the screen's own motion is run
    // out a frame at a time.
    void drag(ElementHandle view, float units) override;
    // The screen the presses land on, laid out at the last press.
    Screen& screen() { return screen_; }

private:
    // What is drawn over (x, y) above `control` and takes a press there; none
    // when nothing does.
    ElementHandle cover(ElementHandle control, float x, float y) const;
    // One stroke of a drag, `units` up from below the middle of `clip`.
    void drag_once(Rect clip, float units);

    Runtime& runtime_;
    Screen screen_;
    std::uint32_t now_ = 0;
};

} // namespace cradle
