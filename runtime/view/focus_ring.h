#pragma once

namespace cradle {

// The focus ring: this far outside the control's edge, this wide, in units.
// Drawn by the display list, and kept clear of the screen's edge by the
// keyboard focus.
constexpr float focus_ring_gap = 2;
constexpr float focus_ring_width = 3;

} // namespace cradle
