#pragma once

#include "runtime/ad_networks/ad_network.h"
#include "runtime/sdl/render/painter.h"
#include "runtime/view/display/display_list_writer.h"
#include "runtime/view/view.h"
#include "tests/support/draw_view.h"

namespace cradle::testing {

// Draws the view's frame at `scale` onto the painter's renderer, the way the
// window draws one.
inline void paint_view(Painter& painter, const View& view, const AdNetwork& ads, float scale,
                       const PaintState& state = {}) {
    DisplayList list;
    draw_view(view, ads, state, scale, painter.pictures(), list);
    painter.paint(list);
}

// Draws a block of text with its top left at (x, y) units, at `scale`,
// within the renderer's clip.
inline void paint_text(Painter& painter, const TextBlock& block, float x, float y, float scale) {
    DisplayList list;
    DisplayListWriter(list, scale).text(block, x, y);
    painter.paint(list);
}

} // namespace cradle::testing
