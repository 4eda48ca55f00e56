#pragma once

#include "runtime/layout/layout.h"
#include "runtime/simulated_ad_network.h"

namespace cradle {

// Where the simulated ad network's pieces sit, in units, so drawing, input
// and layout agree.

// The strip the banners need at the bottom; 0 while none is shown.
float banner_strip(const SimulatedAdNetwork& ads);
// A banner's box: its size, centred, its margin above the bottom edge.
Rect banner_rect(const Layout& layout, const BannerRequest& banner);
// The interstitial's close control, top right, a full touch target.
Rect interstitial_close(const Layout& layout);

} // namespace cradle
