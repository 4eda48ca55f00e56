#include "runtime/view/display/draw_scene.h"

#include "runtime/view/display/draw_ads.h"
#include "runtime/view/display/draw_element.h"
#include "runtime/view/display/draw_field.h"
#include "runtime/view/focus_ring.h"

namespace cradle {

namespace {

// Over everything, outside the control's edge, and cut only where its scroll
// view or the screen ends: the panel around a control may hug it, and a
// view's padding (where its content is cut) may be all there is beside it.
void draw_focus_ring(DisplayListWriter& out, const Layout& layout, const SceneDescription& scene,
                     std::uint32_t control, std::optional<Rect> part, Color color) {
    Rect clip{0, 0, layout.width(), layout.height() - layout.reserved_bottom()};
    for (std::size_t a = scene.elements[control].parent; a != ElementDescription::no_parent;
         a = scene.elements[a].parent) {
        if (scene.elements[a].kind != ElementKind::scroll) continue;
        clip = layout.at(static_cast<std::uint32_t>(a)).clip;
        break;
    }
    if (clip.w <= 0 || clip.h <= 0) return;
    out.clip_to(clip);
    const float scale = out.scale();
    const Rect r = part.value_or(layout.at(control).rect);
    const float radius = part ? 0.0f : scene.elements[control].style.radius;
    // Half a pixel more on either side of the band: a curve's edge fades
    // over its outer half pixel, and the ring is meant solid across its width.
    const float soft = 0.5f / scale;
    const float gap = focus_ring_gap + focus_ring_width + soft;
    const Rect ring{r.x - gap, r.y - gap, r.w + 2 * gap, r.h + 2 * gap};
    out.stroke(out.pixels(ring), (radius + gap) * scale, focus_ring_width * scale + 1, color);
}

} // namespace

void draw_scene(const Layout& layout, const SceneDescription& scene, const AdNetwork& ads,
                const PaintState& state, float scale, PictureSizes& pictures,
                TextMeasurer& measurer, DisplayList& list, const Palette& palette) {
    list.clear();
    DisplayListWriter out(list, scale);
    out.clip_to_window();
    out.clear(palette.page());
    bool banner_drawn = false;
    auto banners = [&] {
        out.clip_to_window();
        out.use_palette(nullptr);
        if (ads.paints_its_ads())
            for (const BannerRequest& banner : ads.banners())
                draw_banner(out, layout, banner, measurer, palette.dark());
        out.use_palette(&palette);
        banner_drawn = true;
    };
    out.use_palette(&palette);
    for (std::uint32_t e = 0; e < layout.size(); ++e) {
        if (!layout.at(e).visible) continue;
        if (!banner_drawn && scene.elements[e].style.covers_window) banners();
        if (scene.elements[e].kind == ElementKind::field)
            draw_field(out, layout, scene, e, state, measurer, palette);
        else
            draw_element(out, layout, scene, e, state, pictures, palette);
    }
    if (!banner_drawn) banners();
    if (state.focused && *state.focused < layout.size() && layout.at(*state.focused).visible)
        draw_focus_ring(out, layout, scene, *state.focused, state.focused_part,
                        palette.focus_ring());
    out.clip_to_window();
    out.use_palette(nullptr);
    if (ads.covering() && ads.paints_its_ads())
        draw_interstitial(out, layout, measurer,
                          state.ad_close_focused ? std::optional<Color>(palette.focus_ring())
                                                 : std::nullopt);
}

} // namespace cradle
