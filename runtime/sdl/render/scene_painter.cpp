#include "runtime/sdl/render/scene_painter.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "runtime/sdl/render/shapes.h"
#include "runtime/view/ad_geometry.h"
#include "runtime/view/input/keyboard_focus.h"

namespace cradle {

namespace {

// The ad network's own colours: grey and plain, so an ad never passes for
// part of the guide.
constexpr Color ad_fill{0xe9, 0xe9, 0xec, 0xff};
constexpr Color ad_border{0x8a, 0x8a, 0x94, 0xff};
constexpr Color ad_text{0x2e, 0x2e, 0x36, 0xff};
constexpr Color scrim{0x1d, 0x1d, 0x24, 0xff};
constexpr Color scrim_text{0xf4, 0xf4, 0xf6, 0xff};
constexpr Color scroll_bar{0x2b, 0x22, 0x1e, 0x66};
// A blue that no control uses: 5.7 : 1 on the cream page, more on white.
constexpr Color focus_ring{0x1f, 0x5f, 0xbf, 0xff};

Color darker(Color c) {
    auto d = [](std::uint8_t v) { return static_cast<std::uint8_t>(v * 85 / 100); };
    return {d(c.r), d(c.g), d(c.b), c.a};
}

constexpr Color white{0xff, 0xff, 0xff, 0xff};
constexpr float check_size = 12; // units, the chosen mark's width
constexpr float check_gap = 6;   // units between the mark and the label

// A chosen option is filled with its label's colour, its edge the same, its
// label in its own fill's colour (white without one): the two swap.
Style chosen_look(const Style& s) {
    Style look = s;
    Color ink = s.color;
    ink.a = 255;
    look.fill = ink;
    look.pressed_fill.reset();
    look.border = ink;
    look.color = s.fill && s.fill->a == 255 ? *s.fill : white;
    return look;
}

// A tick, `size` wide, its top left at (x, y), in pixels: two strokes as
// quads, so it needs no glyph the fonts may not have.
void draw_check(SDL_Renderer* renderer, float x, float y, float size, Color c) {
    const float t = std::max(1.5f, size * 0.16f) / 2; // half the stroke
    const SDL_FPoint a{x, y + size * 0.45f}, b{x + size * 0.38f, y + size * 0.8f},
        e{x + size, y + size * 0.05f};
    std::vector<SDL_Vertex> v;
    std::vector<int> idx;
    auto stroke = [&](SDL_FPoint p, SDL_FPoint q) {
        const float dx = q.x - p.x, dy = q.y - p.y, len = std::sqrt(dx * dx + dy * dy);
        const float nx = -dy / len * t, ny = dx / len * t;
        // Each end a little past the joint, so the two strokes meet solidly.
        const float ex = dx / len * t, ey = dy / len * t;
        const SDL_Color col{c.r, c.g, c.b, c.a};
        const int base = static_cast<int>(v.size());
        for (SDL_FPoint corner :
             {SDL_FPoint{p.x - ex + nx, p.y - ey + ny}, SDL_FPoint{p.x - ex - nx, p.y - ey - ny},
              SDL_FPoint{q.x + ex - nx, q.y + ey - ny}, SDL_FPoint{q.x + ex + nx, q.y + ey + ny}})
            v.push_back(SDL_Vertex{corner, col, SDL_FPoint{0, 0}});
        idx.insert(idx.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    };
    stroke(a, b);
    stroke(b, e);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(renderer, nullptr, v.data(), static_cast<int>(v.size()), idx.data(),
                       static_cast<int>(idx.size()));
}

} // namespace

ScenePainter::ScenePainter(SDL_Renderer* renderer, FontLibrary& fonts,
                           const SceneDescription& scene)
    : renderer_(renderer), fonts_(fonts), scene_(scene), text_(renderer, fonts),
      pictures_(renderer) {}

ScenePainter::~ScenePainter() { drop_textures(); }

void ScenePainter::drop_textures() {
    text_.clear();
    pictures_.clear();
}

// The edges are rounded, not the size: rounding the size apart from the
// corner can put the far edge a pixel past a clip or a neighbour's edge.
SDL_FRect ScenePainter::pixels(Rect r) const {
    const float x = std::round(r.x * scale_), y = std::round(r.y * scale_);
    return {x, y, std::round(r.right() * scale_) - x, std::round(r.bottom() * scale_) - y};
}

void ScenePainter::clip_to(Rect r) {
    const SDL_FRect p = pixels(r);
    const SDL_Rect clip{static_cast<int>(p.x), static_cast<int>(p.y), static_cast<int>(p.w),
                        static_cast<int>(p.h)};
    SDL_RenderSetClipRect(renderer_, &clip);
}

void ScenePainter::draw_picture(const std::string& file, Rect box) {
    // Whole pixels, and a texture made at exactly that size.
    const SDL_FRect at = pixels(box);
    const int w = static_cast<int>(at.w), h = static_cast<int>(at.h);
    if (SDL_Texture* texture = pictures_.at_size(file, w, h)) {
        const SDL_Rect dst{static_cast<int>(at.x), static_cast<int>(at.y), w, h};
        SDL_RenderCopy(renderer_, texture, nullptr, &dst);
    }
}

void ScenePainter::paint_text(const TextBlock& block, float x, float y) {
    scale_ = fonts_.scale();
    const int left = static_cast<int>(std::lround(x * scale_));
    const int top = static_cast<int>(std::lround(y * scale_));
    for (const PlacedBox& box : block.boxes)
        fill_rounded_rect(renderer_, pixels({x + box.x, y + box.y, box.width, box.height}), 0,
                          box.color);
    for (const PlacedRun& run : block.runs) {
        const TextCache::Entry* entry = text_.get(run.text, run.face, run.color);
        if (entry == nullptr) continue;
        // Whole pixels and the texture's own size: text stays sharp. The
        // block's corner is rounded as a box's edge is, and each run is
        // placed from there, so runs the wrapper put on the pixel grid keep
        // their widths apart and end inside the box.
        const SDL_Rect at{left + static_cast<int>(std::lround(run.x * scale_)),
                          top + static_cast<int>(std::lround(run.y * scale_)), entry->width,
                          entry->height};
        SDL_RenderCopy(renderer_, entry->texture, nullptr, &at);
        if (run.underline) {
            SDL_SetRenderDrawColor(renderer_, run.color.r, run.color.g, run.color.b, run.color.a);
            const float thickness = std::max(1.0f, std::round(scale_));
            const SDL_FRect line{static_cast<float>(at.x),
                                 static_cast<float>(at.y + at.h) - thickness * 2,
                                 static_cast<float>(at.w), thickness};
            SDL_RenderFillRectF(renderer_, &line);
        }
    }
}

void ScenePainter::paint(const Layout& layout, const AdNetwork& ads, const PaintState& state) {
    scale_ = fonts_.scale();
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, 0xfb, 0xf7, 0xf3, 0xff);
    SDL_RenderClear(renderer_);
    // The banner goes above the scene, but under the first element that
    // covers the window (a dimming layer dims the banner too).
    bool banner_drawn = false;
    auto draw_banner = [&] {
        SDL_RenderSetClipRect(renderer_, nullptr);
        if (ads.paints_its_ads())
            for (const BannerRequest& banner : ads.banners()) paint_banner(layout, banner);
        banner_drawn = true;
    };
    for (std::uint32_t e = 0; e < layout.size(); ++e) {
        if (!layout.at(e).visible) continue;
        if (!banner_drawn && scene_.elements[e].style.covers_window) draw_banner();
        paint_element(layout, e, state);
    }
    if (!banner_drawn) draw_banner();
    if (state.focused && *state.focused < layout.size() && layout.at(*state.focused).visible)
        paint_focus_ring(layout, *state.focused);
    SDL_RenderSetClipRect(renderer_, nullptr);
    if (ads.covering() && ads.paints_its_ads()) paint_interstitial(layout);
}

void ScenePainter::paint_element(const Layout& layout, std::uint32_t e, const PaintState& state) {
    const Layout::Placed& p = layout.at(e);
    if (p.clip.w <= 0 || p.clip.h <= 0) return;
    const ElementDescription& d = scene_.elements[e];
    const bool chosen = d.chosen_when != ElementDescription::no_parent &&
                        layout.at(static_cast<std::uint32_t>(d.chosen_when)).visible;
    const Style chosen_style = chosen ? chosen_look(d.style) : Style{};
    const Style& s = chosen ? chosen_style : d.style;
    clip_to(p.clip);
    const SDL_FRect box = pixels(p.rect);
    const bool pressed = state.pressed && *state.pressed == e;
    const bool bordered = s.border && s.border_width > 0;
    const float border_px = std::max(1.0f, s.border_width * scale_);
    const float radius = s.radius * scale_;
    if (s.fill) {
        Color fill = pressed ? (s.pressed_fill ? *s.pressed_fill : darker(*s.fill)) : *s.fill;
        if (bordered && fill.a == 255) {
            // An opaque body over its edge colour, both as smooth shapes: a
            // stroke's thin ring shows gaps where its curves meet the sides.
            const SDL_FRect body{box.x + border_px, box.y + border_px, box.w - 2 * border_px,
                                 box.h - 2 * border_px};
            fill_rounded_rect(renderer_, box, radius, *s.border);
            fill_rounded_rect(renderer_, body, std::max(0.0f, radius - border_px), fill);
        } else {
            fill_rounded_rect(renderer_, box, radius, fill);
            if (bordered) stroke_rounded_rect(renderer_, box, radius, border_px, *s.border);
        }
    } else {
        if (pressed) fill_rounded_rect(renderer_, box, radius, Color{0, 0, 0, 24});
        if (bordered) stroke_rounded_rect(renderer_, box, radius, border_px, *s.border);
    }

    float text_top = p.content.y;
    if (d.kind == ElementKind::button && !s.icon.empty()) {
        int w = 0, h = 0;
        if (pictures_.size_of(s.icon, w, h)) {
            const float size = Layout::button_icon_size;
            const float total = size + Layout::button_icon_gap + (p.text ? p.text->height : 0);
            const float top = p.content.y + std::max(0.0f, (p.content.h - total) / 2);
            // The icon lines up with its label.
            float x = p.content.x + (p.content.w - size) / 2;
            if (s.align == TextAlign::left) x = p.content.x;
            if (s.align == TextAlign::right) x = p.content.right() - size;
            draw_picture(s.icon, {x, top, size, size});
            text_top = top + size + Layout::button_icon_gap;
        }
    } else if (d.kind == ElementKind::button && p.text) {
        text_top = p.content.y + std::max(0.0f, (p.content.h - p.text->height) / 2);
    }
    if (d.kind == ElementKind::image) {
        int w = 0, h = 0;
        if (pictures_.size_of(s.source, w, h) && w > 0 && h > 0) {
            // Fit inside the box, keeping the picture's shape.
            const float fit =
                std::min(p.content.w / static_cast<float>(w), p.content.h / static_cast<float>(h));
            const float iw = static_cast<float>(w) * fit, ih = static_cast<float>(h) * fit;
            draw_picture(s.source, {p.content.x + (p.content.w - iw) / 2,
                                    p.content.y + (p.content.h - ih) / 2, iw, ih});
        }
    }
    if (p.text && chosen) {
        TextBlock label = *p.text;
        float left = p.content.w;
        for (PlacedRun& run : label.runs) {
            run.color = s.color;
            left = std::min(left, run.x);
        }
        paint_text(label, p.content.x, text_top);
        // The mark before the label, in the padding if the label leaves no room.
        const float x = std::max(p.rect.x + 6, p.content.x + left - check_gap - check_size);
        const float y = text_top + (p.text->height - check_size) / 2;
        draw_check(renderer_, x * scale_, y * scale_, check_size * scale_, s.color);
    } else if (p.text) {
        paint_text(*p.text, p.content.x, text_top);
    }

    if (d.kind == ElementKind::scroll && state.scrolling.count(e)) {
        const Layout::ScrollState* scroll = layout.scroll_state(e);
        if (scroll != nullptr && scroll->max_offset() > 0) {
            const float track = p.content.h;
            const float bar =
                std::max(32.0f, track * scroll->viewport_height / scroll->content_height);
            const float y = p.content.y + (track - bar) * scroll->offset / scroll->max_offset();
            fill_rounded_rect(renderer_, pixels({p.rect.right() - 6, y, 4, bar}), 2 * scale_,
                              scroll_bar);
        }
    }
}

// Over everything, outside the control's edge, and cut only where its scroll
// view or the screen ends: the panel around a control may hug it, and a
// view's padding (where its content is cut) may be all there is beside it.
void ScenePainter::paint_focus_ring(const Layout& layout, std::uint32_t control) {
    Rect clip{0, 0, layout.width(), layout.height() - layout.reserved_bottom()};
    for (std::size_t a = scene_.elements[control].parent; a != ElementDescription::no_parent;
         a = scene_.elements[a].parent) {
        if (scene_.elements[a].kind != ElementKind::scroll) continue;
        clip = layout.at(static_cast<std::uint32_t>(a)).clip;
        break;
    }
    if (clip.w <= 0 || clip.h <= 0) return;
    clip_to(clip);
    const Rect r = layout.at(control).rect;
    // Half a pixel more on either side of the band: a curve's edge fades
    // over its outer half pixel, and the ring is meant solid across its width.
    const float soft = 0.5f / scale_;
    const float out = focus_ring_gap + focus_ring_width + soft;
    const Rect ring{r.x - out, r.y - out, r.w + 2 * out, r.h + 2 * out};
    stroke_rounded_rect(renderer_, pixels(ring),
                        (scene_.elements[control].style.radius + out) * scale_,
                        focus_ring_width * scale_ + 1, focus_ring);
}

void ScenePainter::paint_banner(const Layout& layout, const BannerRequest& banner) {
    const Rect r = banner_rect(layout, banner);
    fill_rounded_rect(renderer_, pixels(r), 4 * scale_, ad_fill);
    stroke_rounded_rect(renderer_, pixels(r), 4 * scale_, std::max(1.0f, scale_), ad_border);
    WrapStyle style{FontFace{13, FontWeight::bold, false}, ad_text, TextAlign::center, 1.2f};
    const TextBlock label = wrap_text("Test ad \xC2\xB7 banner " + std::to_string(banner.width) +
                                          " x " + std::to_string(banner.height),
                                      style, r.w - 16, fonts_);
    paint_text(label, r.x + 8, r.y + (r.h - label.height) / 2);
}

void ScenePainter::paint_interstitial(const Layout& layout) {
    fill_rounded_rect(renderer_, pixels({0, 0, layout.width(), layout.height()}), 0, scrim);
    const Rect card{24, layout.height() * 0.25f, layout.width() - 48, layout.height() * 0.4f};
    fill_rounded_rect(renderer_, pixels(card), 12 * scale_, ad_fill);
    WrapStyle title{FontFace{22, FontWeight::bold, false}, ad_text, TextAlign::center, 1.3f};
    WrapStyle body{FontFace{16, FontWeight::regular, false}, ad_text, TextAlign::center, 1.4f};
    const TextBlock t = wrap_text("Test ad", title, card.w - 32, fonts_);
    const TextBlock b =
        wrap_text("An interstitial from the simulated ad network. Close it, or press back, to "
                  "return to the guide.",
                  body, card.w - 32, fonts_);
    const float top = card.y + (card.h - t.height - 12 - b.height) / 2;
    paint_text(t, card.x + 16, top);
    paint_text(b, card.x + 16, top + t.height + 12);
    const Rect close = interstitial_close(layout);
    stroke_rounded_rect(renderer_, pixels(close), 24 * scale_, std::max(1.0f, 2 * scale_),
                        scrim_text);
    WrapStyle x{FontFace{20, FontWeight::bold, false}, scrim_text, TextAlign::center, 1.0f};
    const TextBlock mark = wrap_text("\xC3\x97", x, close.w, fonts_);
    paint_text(mark, close.x, close.y + (close.h - mark.height) / 2);
    WrapStyle label{FontFace{13, FontWeight::regular, false}, scrim_text, TextAlign::left, 1.2f};
    paint_text(wrap_text("Ad", label, 100, fonts_), 16, 30);
}

} // namespace cradle
