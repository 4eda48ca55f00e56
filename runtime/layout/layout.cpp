#include "runtime/layout/layout.h"

#include <algorithm>
#include <limits>

namespace cradle {

namespace {

// Counts turned into units, where sizes are computed.
float units(std::size_t n) { return static_cast<float>(n); }
float units(int n) { return static_cast<float>(n); }

Rect inset(Rect r, const Edges& e) {
    return {r.x + e.left, r.y + e.top, std::max(0.0f, r.w - e.left - e.right),
            std::max(0.0f, r.h - e.top - e.bottom)};
}

Rect intersect(Rect a, Rect b) {
    const float x = std::max(a.x, b.x), y = std::max(a.y, b.y);
    const float r = std::min(a.right(), b.right()), bt = std::min(a.bottom(), b.bottom());
    return {x, y, std::max(0.0f, r - x), std::max(0.0f, bt - y)};
}

bool is_left(Anchor a) {
    return a == Anchor::left || a == Anchor::top_left || a == Anchor::bottom_left;
}
bool is_right(Anchor a) {
    return a == Anchor::right || a == Anchor::top_right || a == Anchor::bottom_right;
}
bool is_top(Anchor a) {
    return a == Anchor::top || a == Anchor::top_left || a == Anchor::top_right;
}
bool is_bottom(Anchor a) {
    return a == Anchor::bottom || a == Anchor::bottom_left || a == Anchor::bottom_right;
}

// A width held to the element's max_width, but never below its min_width.
float capped(float w, const Style& s) {
    if (s.max_width) w = std::min(w, *s.max_width);
    return std::max(w, s.min_width);
}

// The rect less padding, held to max_content_width and centred in what the
// padding leaves.
Rect content_box(Rect r, const Style& s) {
    Rect box = inset(r, s.padding);
    if (s.max_content_width && box.w > *s.max_content_width) {
        box.x += (box.w - *s.max_content_width) / 2;
        box.w = *s.max_content_width;
    }
    return box;
}

WrapStyle wrap_style(const Style& s) {
    return {FontFace{s.font_size, s.weight, s.italic}, s.color, s.align, s.line_height};
}

} // namespace

Layout::Layout(const SceneDescription& scene, TextMeasurer& measurer)
    : scene_(scene), measurer_(measurer), placed_(scene.elements.size()),
      texts_(scene.elements.size()) {}

const TextBlock* Layout::text_block(std::uint32_t e, float width) {
    const ElementDescription& d = scene_.elements[e];
    const bool has_text = d.type == "text" || d.type == "button" || d.type == "richtext";
    if (!has_text) return nullptr;
    CachedText& cached = texts_[e];
    if (cached.width != width) {
        const WrapStyle style = wrap_style(d.style);
        cached.block = d.type == "richtext" ? lay_out_document(d.content, style, width, measurer_)
                                            : wrap_text(d.text, style, width, measurer_);
        cached.width = width;
        ++text_layouts_;
    }
    return &cached.block;
}

float Layout::natural_width(std::uint32_t e) {
    const ElementDescription& d = scene_.elements[e];
    const Style& s = d.style;
    float w = 0;
    if (s.width.kind == Length::Kind::fixed) {
        w = s.width.units;
    } else if (d.type == "text" || d.type == "button") {
        // As wide as the wrapper makes it on one line: it measures word by
        // word, which can come out wider than the whole string measured at
        // once, and then a label given exactly the latter would wrap.
        const float unbounded = std::numeric_limits<float>::max();
        w = wrap_text(d.text, wrap_style(s), unbounded, measurer_).width + s.padding.left +
            s.padding.right;
    } else if (d.type == "image") {
        w = s.height.kind == Length::Kind::fixed ? s.height.units : 48;
    } else {
        int shown_children = 0;
        for (std::size_t c : d.children) {
            const auto child = static_cast<std::uint32_t>(c);
            if (!shown(child)) continue;
            // A row's gaps go between its children, not after the last.
            const float gap = shown_children++ > 0 ? s.spacing : 0;
            w = s.arrange == Arrange::row ? w + gap + natural_width(child)
                                          : std::max(w, natural_width(child));
        }
        if (s.max_content_width) w = std::min(w, *s.max_content_width);
        w += s.padding.left + s.padding.right;
    }
    return capped(w, s);
}

float Layout::width_in(std::uint32_t c, float room) {
    const Style& cs = scene_.elements[c].style;
    float w = room;
    if (cs.width.kind == Length::Kind::fixed) w = cs.width.units;
    if (cs.width.kind == Length::Kind::content) w = natural_width(c);
    return std::min(capped(w, cs), room);
}

std::vector<float> Layout::row_widths(const std::vector<std::uint32_t>& kids, float spacing,
                                      float room) {
    float fixed = 0;
    int fills = 0;
    std::vector<float> widths(kids.size(), 0);
    for (std::size_t i = 0; i < kids.size(); ++i) {
        if (scene_.elements[kids[i]].style.width.kind == Length::Kind::fill) {
            ++fills;
        } else {
            widths[i] = width_in(kids[i], room);
            fixed += widths[i];
        }
    }
    const float gaps = kids.empty() ? 0 : spacing * units(kids.size() - 1);
    const float share = fills > 0 ? std::max(0.0f, (room - fixed - gaps) / units(fills)) : 0;
    for (std::size_t i = 0; i < kids.size(); ++i) {
        const Style& cs = scene_.elements[kids[i]].style;
        if (cs.width.kind == Length::Kind::fill) widths[i] = std::max(share, cs.min_width);
    }
    return widths;
}

float Layout::content_height(std::uint32_t e, float width) {
    const ElementDescription& d = scene_.elements[e];
    const Style& s = d.style;
    if (s.height.kind == Length::Kind::fixed) return std::max(s.height.units, s.min_height);
    const float inner_w = content_box({0, 0, width, 0}, s).w;
    float h = 0;
    if (const TextBlock* text = text_block(e, inner_w)) {
        h = text->height;
        // A button's icon sits above its label.
        if (d.type == "button" && !s.icon.empty()) h += button_icon_size + button_icon_gap;
    } else if (d.type == "image") {
        h = s.width.kind == Length::Kind::fixed ? s.width.units : 48;
    } else {
        std::vector<std::uint32_t> kids;
        for (std::size_t c : d.children) {
            if (shown(static_cast<std::uint32_t>(c))) kids.push_back(static_cast<std::uint32_t>(c));
        }
        switch (s.arrange) {
        case Arrange::column:
            for (std::size_t i = 0; i < kids.size(); ++i)
                h += content_height(kids[i], width_in(kids[i], inner_w)) + (i > 0 ? s.spacing : 0);
            break;
        case Arrange::row: {
            // At the widths the row will give them, so a child squeezed by
            // its siblings is measured as it will wrap.
            const std::vector<float> widths = row_widths(kids, s.spacing, inner_w);
            for (std::size_t i = 0; i < kids.size(); ++i) {
                const float w =
                    std::min(widths[i], capped(widths[i], scene_.elements[kids[i]].style));
                h = std::max(h, content_height(kids[i], w));
            }
            break;
        }
        case Arrange::grid: {
            const int n = std::max(1, s.columns);
            const float cell = (inner_w - s.spacing * units(n - 1)) / units(n);
            float row = 0;
            for (std::size_t i = 0; i < kids.size(); ++i) {
                row = std::max(row, content_height(kids[i], cell));
                if ((i + 1) % n == 0 || i + 1 == kids.size()) {
                    h += row + (h > 0 ? s.spacing : 0);
                    row = 0;
                }
            }
            break;
        }
        case Arrange::overlay:
            for (std::uint32_t c : kids)
                h = std::max(h, content_height(c, width_in(c, inner_w)) +
                                    scene_.elements[c].style.offset_y);
            break;
        }
    }
    return std::max(h + s.padding.top + s.padding.bottom, s.min_height);
}

void Layout::update(const SceneGraph& graph, float width, float height, float reserved_bottom) {
    graph_ = &graph;
    width_ = width;
    height_ = height;
    reserved_ = reserved_bottom;
    for (Placed& p : placed_) p = Placed{};
    const Rect screen{0, 0, width, std::max(0.0f, height - reserved_bottom)};
    for (std::uint32_t e = 0; e < scene_.elements.size(); ++e) {
        if (scene_.elements[e].parent == ElementDescription::no_parent && shown(e)) {
            const Style& s = scene_.elements[e].style;
            Rect r = screen;
            if (s.width.kind == Length::Kind::fixed) r.w = s.width.units;
            if (s.height.kind == Length::Kind::fixed) r.h = s.height.units;
            if (s.max_width && *s.max_width < r.w) {
                r.w = *s.max_width;
                r.x = (screen.w - r.w) / 2;
            }
            place(e, r, screen);
        }
    }
}

void Layout::place(std::uint32_t e, Rect rect, Rect clip) {
    Placed& p = placed_[e];
    const Style& s = scene_.elements[e].style;
    if (s.covers_window) rect = clip = {0, 0, width_, height_};
    p.visible = true;
    p.rect = rect;
    p.clip = intersect(clip, rect);
    p.content = content_box(rect, s);
    p.text = text_block(e, p.content.w);
    if (scene_.elements[e].type == "scroll") {
        ScrollState& state = scrolls_[e];
        state.viewport_height = p.content.h;
        float content = 0;
        const auto& kids = scene_.elements[e].children;
        bool first = true;
        for (std::size_t c : kids) {
            if (!shown(static_cast<std::uint32_t>(c))) continue;
            const auto child = static_cast<std::uint32_t>(c);
            content +=
                content_height(child, width_in(child, p.content.w)) + (first ? 0 : s.spacing);
            first = false;
        }
        state.content_height = content;
        state.offset = std::clamp(state.offset, 0.0f, state.max_offset());
        Rect inner{p.content.x, p.content.y - state.offset, p.content.w, content};
        place_children(e, inner, intersect(p.clip, p.content));
        return;
    }
    // A button's children (an icon) sit inside it; others follow arrange.
    place_children(e, p.content, p.clip);
}

void Layout::place_children(std::uint32_t e, Rect inner, Rect clip) {
    const ElementDescription& d = scene_.elements[e];
    const Style& s = d.style;
    std::vector<std::uint32_t> kids;
    for (std::size_t c : d.children) {
        if (shown(static_cast<std::uint32_t>(c))) kids.push_back(static_cast<std::uint32_t>(c));
    }
    if (kids.empty()) return;
    const Arrange arrange = d.type == "scroll" ? Arrange::column : s.arrange;

    auto x_in = [&](std::uint32_t c, float w, Rect box) {
        const Anchor a = scene_.elements[c].style.anchor;
        if (is_left(a)) return box.x;
        if (is_right(a)) return box.right() - w;
        return box.x + (box.w - w) / 2;
    };
    auto y_in = [&](std::uint32_t c, float h, Rect box) {
        const Anchor a = scene_.elements[c].style.anchor;
        if (is_top(a)) return box.y;
        if (is_bottom(a)) return box.bottom() - h;
        return box.y + (box.h - h) / 2;
    };
    auto offset = [&](std::uint32_t c, Rect r) {
        r.x += scene_.elements[c].style.offset_x;
        r.y += scene_.elements[c].style.offset_y;
        return r;
    };

    switch (arrange) {
    case Arrange::overlay:
        for (std::uint32_t c : kids) {
            const Style& cs = scene_.elements[c].style;
            const float w = width_in(c, inner.w);
            float h = inner.h;
            if (cs.height.kind != Length::Kind::fill) h = std::min(content_height(c, w), inner.h);
            h = std::max(h, std::min(cs.min_height, inner.h));
            place(c, offset(c, {x_in(c, w, inner), y_in(c, h, inner), w, h}), clip);
        }
        break;
    case Arrange::column: {
        float fixed = 0;
        int fills = 0;
        std::vector<float> heights(kids.size(), 0);
        for (std::size_t i = 0; i < kids.size(); ++i) {
            const Style& cs = scene_.elements[kids[i]].style;
            if (cs.height.kind == Length::Kind::fill && d.type != "scroll") {
                ++fills;
            } else {
                heights[i] = content_height(kids[i], width_in(kids[i], inner.w));
                fixed += heights[i];
            }
        }
        const float gaps = s.spacing * units(kids.size() - 1);
        const float share = fills > 0 ? std::max(0.0f, (inner.h - fixed - gaps) / units(fills)) : 0;
        float y = inner.y;
        for (std::size_t i = 0; i < kids.size(); ++i) {
            const Style& cs = scene_.elements[kids[i]].style;
            const float h = cs.height.kind == Length::Kind::fill && d.type != "scroll"
                                ? std::max(share, cs.min_height)
                                : heights[i];
            const float w = width_in(kids[i], inner.w);
            place(kids[i], offset(kids[i], {x_in(kids[i], w, inner), y, w, h}), clip);
            y += h + s.spacing;
        }
        break;
    }
    case Arrange::row: {
        const std::vector<float> widths = row_widths(kids, s.spacing, inner.w);
        float x = inner.x;
        for (std::size_t i = 0; i < kids.size(); ++i) {
            const Style& cs = scene_.elements[kids[i]].style;
            // A child held narrower than its share sits in it by its anchor.
            const Rect slot{x, inner.y, widths[i], inner.h};
            const float w = std::min(widths[i], capped(widths[i], cs));
            float h = inner.h;
            if (cs.height.kind != Length::Kind::fill)
                h = std::min(content_height(kids[i], w), inner.h);
            place(kids[i], offset(kids[i], {x_in(kids[i], w, slot), y_in(kids[i], h, inner), w, h}),
                  clip);
            x += widths[i] + s.spacing;
        }
        break;
    }
    case Arrange::grid: {
        const int n = std::max(1, s.columns);
        const float cell = std::max(0.0f, (inner.w - s.spacing * units(n - 1)) / units(n));
        float y = inner.y;
        for (std::size_t row_start = 0; row_start < kids.size(); row_start += n) {
            const std::size_t row_end = std::min(kids.size(), row_start + n);
            float row_h = 0;
            for (std::size_t i = row_start; i < row_end; ++i)
                row_h = std::max(row_h, content_height(kids[i], cell));
            for (std::size_t i = row_start; i < row_end; ++i) {
                const float x = inner.x + units(i - row_start) * (cell + s.spacing);
                place(kids[i], {x, y, cell, row_h}, clip);
            }
            y += row_h + s.spacing;
        }
        break;
    }
    }
}

void Layout::forget_text() {
    for (CachedText& t : texts_) t.width = -1;
}

Layout::ScrollState* Layout::scroll_state(std::uint32_t scroll) {
    auto it = scrolls_.find(scroll);
    return it == scrolls_.end() ? nullptr : &it->second;
}

void Layout::offset_subtree(std::uint32_t e, float dy, Rect clip) {
    Placed& p = placed_[e];
    if (!p.visible) return;
    p.rect.y += dy;
    p.content.y += dy;
    p.clip = intersect(clip, p.rect);
    Rect child_clip = p.clip;
    if (scene_.elements[e].type == "scroll") child_clip = intersect(p.clip, p.content);
    for (std::size_t c : scene_.elements[e].children)
        offset_subtree(static_cast<std::uint32_t>(c), dy, child_clip);
}

bool Layout::scroll_by(std::uint32_t scroll, float dy) {
    ScrollState* state = scroll_state(scroll);
    if (state == nullptr || !placed_[scroll].visible) return false;
    const float before = state->offset;
    state->offset = std::clamp(state->offset + dy, 0.0f, state->max_offset());
    const float moved = state->offset - before;
    if (moved == 0) return false;
    const Placed& p = placed_[scroll];
    const Rect clip = intersect(p.clip, p.content);
    for (std::size_t c : scene_.elements[scroll].children)
        offset_subtree(static_cast<std::uint32_t>(c), -moved, clip);
    return true;
}

bool Layout::descends_from(std::uint32_t e, std::uint32_t ancestor) const {
    for (std::size_t a = scene_.elements[e].parent; a != ElementDescription::no_parent;
         a = scene_.elements[a].parent) {
        if (a == ancestor) return true;
    }
    return false;
}

std::optional<std::uint32_t> Layout::hit(float x, float y) const {
    std::optional<std::uint32_t> target;
    for (std::uint32_t e = 0; e < placed_.size(); ++e) {
        const Placed& p = placed_[e];
        if (!p.visible || !p.clip.contains(x, y)) continue;
        // Anything inside a button is part of it.
        bool inside_button = false;
        for (std::size_t a = scene_.elements[e].parent; a != ElementDescription::no_parent;
             a = scene_.elements[a].parent) {
            if (scene_.elements[a].type == "button") inside_button = true;
        }
        if (inside_button) continue;
        const ElementDescription& d = scene_.elements[e];
        if (d.type == "button")
            target = e;
        else if (d.style.fill && d.style.fill->a > 0)
            target.reset();
    }
    return target;
}

std::optional<std::uint32_t> Layout::scroll_at(float x, float y) const {
    std::optional<std::uint32_t> found;
    for (std::uint32_t e = 0; e < placed_.size(); ++e) {
        const Placed& p = placed_[e];
        if (!p.visible || !p.clip.contains(x, y)) continue;
        if (scene_.elements[e].type == "scroll")
            found = e;
        else if (scene_.elements[e].style.fill && scene_.elements[e].style.fill->a > 0 &&
                 !(found && descends_from(e, *found)))
            found.reset();
    }
    return found;
}

} // namespace cradle
