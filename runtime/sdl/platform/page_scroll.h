#pragma once

#include "runtime/screen/input_event.h"
#include "runtime/sdl/platform/browser_page.h"
#include "runtime/view/input/pointer_input.h"

namespace cradle {

// The page around the canvas, which scrolls where the canvas is larger
// than it: what a drag or the wheel leaves over moves it. The browser
// placed each event SDL queued on the canvas where the canvas was then;
// those queued before the page moved in this batch (all of them, as the
// page moves only while the queue is being emptied) are placed again by
// as much as it moved since. In a web page only.
class PageScroll final : public EnclosingScroll {
public:
    Moved scroll_by(float dx, float dy) override {
        Moved moved;
        scroll_page_by(dx, dy, moved.x, moved.y);
        since_.x += moved.x;
        since_.y += moved.y;
        return moved;
    }
    void batch_starts() { since_ = {}; }
    InputEvent placed_now(InputEvent p) const {
        p.x += since_.x;
        p.y += since_.y;
        return p;
    }

private:
    Moved since_;
};

} // namespace cradle
