#include "runtime/view/ad_geometry.h"

#include <algorithm>

namespace cradle {

Rect banner_rect(const Layout& layout, const BannerRequest& banner) {
    const float w = static_cast<float>(banner.width), h = static_cast<float>(banner.height);
    return {(layout.width() - w) / 2, layout.height() - static_cast<float>(banner.margin) - h, w,
            h};
}

Rect interstitial_close(const Layout& layout) { return {layout.width() - 64, 16, 48, 48}; }

} // namespace cradle
