#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "runtime/view/rect.h"

namespace cradle {

// Top to bottom, then left to right: rects that share a line (one's middle
// within the first's height, as a short control beside a tall one) go by x.
// The order Tab visits controls in and a screen reader reads things in.
void reading_order(std::vector<std::pair<std::uint32_t, Rect>>& items);

} // namespace cradle
