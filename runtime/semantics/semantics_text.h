#pragma once

#include <string>

#include "runtime/runtime.h"
#include "runtime/semantics/semantic_node.h"
#include "runtime/view/text_metrics.h"

namespace cradle {

// The tree as `cradle --semantics` prints it: a node a line, two spaces of
// indent a level, `role "name"`, then its states and what can be done to
// it, then `@x,y,w,h` in window units (rounded).
std::string semantics_lines(const SemanticsTree& tree);

// The runtime's screen laid out at `width` x `height` units with `measurer`
// and told as a screen reader is told it, as lines.
std::string semantics_lines(Runtime& runtime, TextMeasurer& measurer, float width, float height);

} // namespace cradle
