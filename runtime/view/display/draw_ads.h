#pragma once

#include <optional>

#include "runtime/ad_networks/ad_network.h"
#include "runtime/view/display/display_list_writer.h"
#include "runtime/view/layout.h"
#include "runtime/view/text_metrics.h"

namespace cradle {

// The ad network's own pieces, in its own grey, plain colours, so an ad
// never passes for part of the guide.

// A banner in its place at the bottom, with its label; in darker greys
// under the dark theme's pages when `dark`.
void draw_banner(DisplayListWriter& out, const Layout& layout, const BannerRequest& banner,
                 TextMeasurer& measurer, bool dark = false);
// The interstitial over the whole window: a scrim, a card, its close control.
// `ring`: the colour of the focus ring the close control is drawn with when
// the keyboard's focus is on it; none when it is not.
void draw_interstitial(DisplayListWriter& out, const Layout& layout, TextMeasurer& measurer,
                       std::optional<Color> ring = std::nullopt);

} // namespace cradle
