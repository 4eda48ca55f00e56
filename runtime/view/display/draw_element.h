#pragma once

#include <cstdint>

#include "runtime/scene/scene_description.h"
#include "runtime/view/display/display_list_writer.h"
#include "runtime/view/display/paint_state.h"
#include "runtime/view/display/palette.h"
#include "runtime/view/display/picture_sizes.h"
#include "runtime/view/layout.h"

namespace cradle {

// An element's box in the palette's colours: its fill (darker while pressed)
// and its edge.
void draw_box(DisplayListWriter& out, const Style& style, const Palette& palette, Rect rect,
              bool pressed);

// One shown element as it looks now: its box (pressed, or chosen), its
// icon or picture fitted in, its text, and its scroll bar while it scrolls,
// in the palette's colours.
void draw_element(DisplayListWriter& out, const Layout& layout, const SceneDescription& scene,
                  std::uint32_t element, const PaintState& state, PictureSizes& pictures,
                  const Palette& palette);

} // namespace cradle
