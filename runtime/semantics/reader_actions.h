#pragma once

#include <cstdint>
#include <string_view>

#include "runtime/screen/screen.h"
#include "runtime/semantics/semantic_node.h"

namespace cradle {

// Does what a screen reader asks of `node` (made by describe_screen from
// `screen` as it is laid out now), as the reader's own gesture would:
// activate is the tap the control takes from a finger (a button's
// operations, a field's typing, the interstitial's close), focus moves the
// keyboard's focus there, a scroll moves its region by most of its height,
// set text replaces a field's words. `now` is the driver's time in
// milliseconds. True when the screen may have changed; false when the node
// does not take the action.
bool act_on(Screen& screen, const SemanticNode& node, SemanticAction action, std::uint32_t now,
            std::string_view text = {});

} // namespace cradle
