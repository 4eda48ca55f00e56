#pragma once

#include "runtime/ad_networks/ad_network.h"
#include "runtime/view/layout.h"

namespace cradle {

// Where the ad network's pieces sit, in units, so drawing, input and layout
// agree.

// The strip the shown banners need at the bottom; 0 while none is shown,
// and so always 0 on a network that never fills.
float banner_strip(const AdNetwork& ads);
// A banner's box: its size, centred, its margin above the bottom edge.
Rect banner_rect(const Layout& layout, const BannerRequest& banner);
// The interstitial's close control, top right, a full touch target.
Rect interstitial_close(const Layout& layout);

} // namespace cradle
