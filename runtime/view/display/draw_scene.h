#pragma once

#include "runtime/ad_networks/ad_network.h"
#include "runtime/scene/scene_description.h"
#include "runtime/view/display/display_list.h"
#include "runtime/view/display/paint_state.h"
#include "runtime/view/display/palette.h"
#include "runtime/view/display/picture_sizes.h"
#include "runtime/view/layout.h"
#include "runtime/view/text_metrics.h"

namespace cradle {

// The frame as a display list at `scale` pixels a unit: the page colour,
// every shown element in scene order, the banners the ad network shows
// (above the scene, under the first element that covers the window), the
// focus ring, and a covering interstitial over all. `measurer` wraps the ad
// network's labels; it measures at the same scale. The scene's colours are
// the palette's picks; the ad network's keep their own.
void draw_scene(const Layout& layout, const SceneDescription& scene, const AdNetwork& ads,
                const PaintState& state, float scale, PictureSizes& pictures,
                TextMeasurer& measurer, DisplayList& out, const Palette& palette = Palette{});

} // namespace cradle
