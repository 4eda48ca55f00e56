#pragma once

#include "runtime/ad_networks/ad_network.h"
#include "runtime/view/layout.h"

namespace cradle {

// Where the ad network's pieces sit, in units, so drawing, input and layout
// agree. The banners' strip at the bottom is the network's (banner_strip).

// A banner's box: its size, centred, its margin above the bottom edge.
Rect banner_rect(const Layout& layout, const BannerRequest& banner);
// The interstitial's close control, top right, a full touch target.
Rect interstitial_close(const Layout& layout);

} // namespace cradle
