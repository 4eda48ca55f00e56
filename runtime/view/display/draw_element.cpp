#include "runtime/view/display/draw_element.h"

#include <algorithm>
#include <optional>

namespace cradle {

namespace {

constexpr Color scroll_bar{0x2b, 0x22, 0x1e, 0x66};
constexpr float check_size = 12; // units, the chosen mark's width
constexpr float check_gap = 6;   // units between the mark and the label

// The colours an element is drawn in, picked from its style's.
struct Colors {
    std::optional<Color> fill;
    std::optional<Color> pressed_fill;
    std::optional<Color> border;
    Color text;
};

Colors colors_of(const Style& s, const Palette& palette) {
    auto pick = [&](const std::optional<Color>& c) {
        return c ? std::optional<Color>(palette.pick(*c)) : std::nullopt;
    };
    return {pick(s.fill), pick(s.pressed_fill), pick(s.border), palette.pick(s.color)};
}

// A chosen option is filled with its label's colour, its edge the same, its
// label in its own fill's colour (white without one, on the light theme):
// the two swap.
Colors chosen_colors(const Style& s, const Palette& palette) {
    Color ink = palette.pick(s.color);
    ink.a = 255;
    return {ink, std::nullopt, ink,
            s.fill && s.fill->a == 255 ? palette.pick(*s.fill) : palette.chosen_label()};
}

void draw_box(DisplayListWriter& out, const Style& s, const Colors& c, const Palette& palette,
              Rect rect, bool pressed) {
    const PixelRect box = out.pixels(rect);
    const bool bordered = c.border && s.border_width > 0;
    const float border_px = std::max(1.0f, s.border_width * out.scale());
    const float radius = s.radius * out.scale();
    if (!c.fill) {
        if (pressed) out.fill(box, radius, palette.pressed_shade());
        if (bordered) out.stroke(box, radius, border_px, *c.border);
        return;
    }
    const Color fill =
        pressed ? (c.pressed_fill ? *c.pressed_fill : palette.pressed(*c.fill)) : *c.fill;
    if (bordered && fill.a == 255) {
        // An opaque body over its edge colour, both as smooth shapes: a
        // stroke's thin ring shows gaps where its curves meet the sides.
        const PixelRect body{box.x + border_px, box.y + border_px, box.w - 2 * border_px,
                             box.h - 2 * border_px};
        out.fill(box, radius, *c.border);
        out.fill(body, std::max(0.0f, radius - border_px), fill);
    } else {
        out.fill(box, radius, fill);
        if (bordered) out.stroke(box, radius, border_px, *c.border);
    }
}

// A button's icon above its label, the two centred together in the content
// box; where the label starts.
float draw_button_icon(DisplayListWriter& out, const Layout::Placed& p, const Style& s,
                       PictureSizes& pictures) {
    int w = 0, h = 0;
    if (!pictures.size_of(s.icon, w, h)) return p.content.y;
    const float size = Layout::button_icon_size;
    const float total = size + Layout::button_icon_gap + (p.text ? p.text->height : 0);
    const float top = p.content.y + std::max(0.0f, (p.content.h - total) / 2);
    // The icon lines up with its label.
    float x = p.content.x + (p.content.w - size) / 2;
    if (s.align == TextAlign::left) x = p.content.x;
    if (s.align == TextAlign::right) x = p.content.right() - size;
    out.picture(s.icon, {x, top, size, size});
    return top + size + Layout::button_icon_gap;
}

// Fits the picture inside the content box, keeping its shape, centred.
void draw_image(DisplayListWriter& out, const Layout::Placed& p, const Style& s,
                PictureSizes& pictures) {
    int w = 0, h = 0;
    if (!pictures.size_of(s.source, w, h) || w <= 0 || h <= 0) return;
    const float fit =
        std::min(p.content.w / static_cast<float>(w), p.content.h / static_cast<float>(h));
    const float iw = static_cast<float>(w) * fit, ih = static_cast<float>(h) * fit;
    out.picture(s.source, {p.content.x + (p.content.w - iw) / 2,
                           p.content.y + (p.content.h - ih) / 2, iw, ih});
}

// A chosen option's label in its swapped colour, with the mark before it
// (in the padding if the label leaves no room).
void draw_chosen_label(DisplayListWriter& out, const Layout::Placed& p, const Colors& c,
                       float text_top) {
    float left = p.content.w;
    for (const PlacedRun& run : p.text->runs) left = std::min(left, run.x);
    out.text(*p.text, p.content.x, text_top, &c.text);
    const float x = std::max(p.rect.x + 6, p.content.x + left - check_gap - check_size);
    const float y = text_top + (p.text->height - check_size) / 2;
    out.check(x * out.scale(), y * out.scale(), check_size * out.scale(), c.text);
}

// The bar at a scroll view's right edge: as long as the view's share of its
// content, as far down as the content is scrolled.
void draw_scroll_bar(DisplayListWriter& out, const Layout::Placed& p,
                     const Layout::ScrollState& scroll, const Palette& palette) {
    if (scroll.max_offset() <= 0) return;
    const float track = p.content.h;
    const float bar = std::max(32.0f, track * scroll.viewport_height / scroll.content_height);
    const float y = p.content.y + (track - bar) * scroll.offset / scroll.max_offset();
    out.fill(out.pixels({p.rect.right() - 6, y, 4, bar}), 2 * out.scale(),
             palette.pick(scroll_bar));
}

} // namespace

void draw_box(DisplayListWriter& out, const Style& s, const Palette& palette, Rect rect,
              bool pressed) {
    draw_box(out, s, colors_of(s, palette), palette, rect, pressed);
}

void draw_element(DisplayListWriter& out, const Layout& layout, const SceneDescription& scene,
                  std::uint32_t e, const PaintState& state, PictureSizes& pictures,
                  const Palette& palette) {
    const Layout::Placed& p = layout.at(e);
    if (p.clip.w <= 0 || p.clip.h <= 0) return;
    const ElementDescription& d = scene.elements[e];
    const bool chosen = d.chosen_when != ElementDescription::no_parent &&
                        layout.at(static_cast<std::uint32_t>(d.chosen_when)).visible;
    const Style& s = d.style;
    const Colors colors = chosen ? chosen_colors(s, palette) : colors_of(s, palette);
    out.clip_to(p.clip);
    draw_box(out, s, colors, palette, p.rect, state.pressed && *state.pressed == e);

    float text_top = p.content.y;
    if (d.kind == ElementKind::button && !s.icon.empty())
        text_top = draw_button_icon(out, p, s, pictures);
    else if (d.kind == ElementKind::button && p.text)
        text_top = p.content.y + std::max(0.0f, (p.content.h - p.text->height) / 2);
    if (d.kind == ElementKind::image) draw_image(out, p, s, pictures);
    if (p.text && chosen)
        draw_chosen_label(out, p, colors, text_top);
    else if (p.text)
        out.text(*p.text, p.content.x, text_top);

    if (d.kind == ElementKind::scroll && state.scrolling.count(e))
        if (const Layout::ScrollState* scroll = layout.scroll_state(e))
            draw_scroll_bar(out, p, *scroll, palette);
}

} // namespace cradle
