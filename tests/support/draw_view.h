#pragma once

#include "runtime/ad_networks/ad_network.h"
#include "runtime/view/display/draw_scene.h"
#include "runtime/view/view.h"

namespace cradle::testing {

// The view's frame at `scale` as a display list, in the light theme, as a
// screen draws it.
inline void draw_view(const View& view, const AdNetwork& ads, const PaintState& state, float scale,
                      PictureSizes& pictures, DisplayList& out) {
    draw_scene(view.layout(), view.scene(), ads, state, scale, pictures, view.measurer(), out,
               Palette());
}

} // namespace cradle::testing
