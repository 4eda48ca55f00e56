#include "runtime/view/display/draw_ads.h"

#include <algorithm>
#include <string>

#include "runtime/view/ad_geometry.h"
#include "runtime/view/focus_ring.h"

namespace cradle {

namespace {

constexpr Color ad_fill{0xe9, 0xe9, 0xec, 0xff};
constexpr Color ad_border{0x8a, 0x8a, 0x94, 0xff};
constexpr Color ad_text{0x2e, 0x2e, 0x36, 0xff};
// The banner under a dark page: a light strip there would glare at the foot
// of every screen. The same plain greys, turned round (label 11 : 1).
constexpr Color dark_ad_fill{0x2e, 0x2e, 0x34, 0xff};
constexpr Color dark_ad_border{0x74, 0x74, 0x7e, 0xff};
constexpr Color dark_ad_text{0xe4, 0xe4, 0xea, 0xff};
constexpr Color scrim{0x1d, 0x1d, 0x24, 0xff};
constexpr Color scrim_text{0xf4, 0xf4, 0xf6, 0xff};

} // namespace

void draw_banner(DisplayListWriter& out, const Layout& layout, const BannerRequest& banner,
                 TextMeasurer& measurer, bool dark) {
    const float scale = out.scale();
    const Rect r = banner_rect(layout, banner);
    out.fill(out.pixels(r), 4 * scale, dark ? dark_ad_fill : ad_fill);
    out.stroke(out.pixels(r), 4 * scale, std::max(1.0f, scale), dark ? dark_ad_border : ad_border);
    WrapStyle style{FontFace{13, FontWeight::bold, false}, dark ? dark_ad_text : ad_text,
                    TextAlign::center, 1.2f};
    const TextBlock& label =
        out.kept(wrap_text("Test ad \xC2\xB7 banner " + std::to_string(banner.width) + " x " +
                               std::to_string(banner.height),
                           style, r.w - 16, measurer));
    out.text(label, r.x + 8, r.y + (r.h - label.height) / 2);
}

void draw_interstitial(DisplayListWriter& out, const Layout& layout, TextMeasurer& measurer,
                       std::optional<Color> ring) {
    const float scale = out.scale();
    out.fill(out.pixels({0, 0, layout.width(), layout.height()}), 0, scrim);
    WrapStyle title{FontFace{22, FontWeight::bold, false}, ad_text, TextAlign::center, 1.3f};
    WrapStyle body{FontFace{16, FontWeight::regular, false}, ad_text, TextAlign::center, 1.4f};
    const float card_w = layout.width() - 48;
    const TextBlock& t = out.kept(wrap_text("Test ad", title, card_w - 32, measurer));
    const TextBlock& b = out.kept(
        wrap_text("An interstitial from the simulated ad network. Close it, or press back, to "
                  "return to the guide.",
                  body, card_w - 32, measurer));
    // A card two fifths of the screen, a quarter down, unless its words need
    // more: then as tall as they are, under the close control, so that a
    // short screen never has them run out of the card.
    const float words = t.height + 12 + b.height;
    const float below_close = interstitial_close(layout).bottom() + 8;
    const float card_h = std::max(layout.height() * 0.4f, words + 48);
    const float card_y =
        std::max(below_close, std::min(layout.height() * 0.25f, layout.height() - 16 - card_h));
    const Rect card{24, card_y, card_w, card_h};
    out.fill(out.pixels(card), 12 * scale, ad_fill);
    const float top = card.y + (card.h - words) / 2;
    out.text(t, card.x + 16, top);
    out.text(b, card.x + 16, top + t.height + 12);
    const Rect close = interstitial_close(layout);
    out.stroke(out.pixels(close), 24 * scale, std::max(1.0f, 2 * scale), scrim_text);
    if (ring) {
        const float gap = focus_ring_gap + focus_ring_width + 0.5f / scale;
        const Rect around{close.x - gap, close.y - gap, close.w + 2 * gap, close.h + 2 * gap};
        out.stroke(out.pixels(around), (24 + gap) * scale, focus_ring_width * scale + 1, *ring);
    }
    WrapStyle x{FontFace{20, FontWeight::bold, false}, scrim_text, TextAlign::center, 1.0f};
    const TextBlock& mark = out.kept(wrap_text("\xC3\x97", x, close.w, measurer));
    out.text(mark, close.x, close.y + (close.h - mark.height) / 2);
    WrapStyle label{FontFace{13, FontWeight::regular, false}, scrim_text, TextAlign::left, 1.2f};
    out.text(out.kept(wrap_text("Ad", label, 100, measurer)), 16, 30);
}

} // namespace cradle
