#pragma once

#include <cstdint>

#include "runtime/scene/scene_description.h"
#include "runtime/view/display/display_list_writer.h"
#include "runtime/view/display/paint_state.h"
#include "runtime/view/display/palette.h"
#include "runtime/view/layout.h"
#include "runtime/view/text_metrics.h"

namespace cradle {

// A field as a place to type: its box, and on one line inside it either
// its hint in the hint colour (nothing typed) or what was typed; while it is
// being edited, an input method's composition after that, underlined, and
// the caret at the end. A line longer than the box shows its end, so the
// caret stays in sight. `measurer` measures the composition, at the scale
// drawn at; every colour is the palette's.
void draw_field(DisplayListWriter& out, const Layout& layout, const SceneDescription& scene,
                std::uint32_t field, const PaintState& state, TextMeasurer& measurer,
                const Palette& palette);

} // namespace cradle
