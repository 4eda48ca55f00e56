#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>

#include "runtime/view/rect.h"

namespace cradle {

// What the input side adds to a picture of the scene.
struct PaintState {
    std::optional<std::uint32_t> pressed; // the control under a finger that is down
    std::set<std::uint32_t> scrolling;    // scroll views that show their bar
    std::optional<std::uint32_t> focused; // the keyboard's control, drawn with a ring
    // Where in the focused element the ring goes instead (a page's link),
    // in units as laid out now.
    std::optional<Rect> focused_part;
    bool ad_close_focused = false;        // the interstitial's close has the ring
    std::optional<std::uint32_t> editing; // the field typed into, drawn with a caret
    std::string composition;              // an input method's word so far, in `editing`
    bool all_selected = false;            // `editing`'s text is selected, drawn marked
};

} // namespace cradle
