#include "runtime/view/layout.h"

#include <algorithm>

namespace cradle {

Layout::Layout(const SceneDescription& scene, TextMeasurer& measurer)
    : scene_(scene), sizes_(scene, measurer), placed_(scene.elements.size()), sliding_(scene) {}

void Layout::update(const SceneGraph& graph, float width, float height, float reserved_bottom) {
    sizes_.begin(graph);
    width_ = width;
    height_ = height;
    reserved_ = reserved_bottom;
    for (Placed& p : placed_) p = Placed{};
    const Rect screen{0, 0, width, std::max(0.0f, height - reserved_bottom)};
    SlideTaker slides(sliding_, slide_totals_);
    slides_ = &slides;
    for (std::uint32_t e = 0; e < scene_.elements.size(); ++e) {
        if (scene_.elements[e].parent == ElementDescription::no_parent && sizes_.shown(e)) {
            const Style& s = scene_.elements[e].style;
            Rect r = screen;
            if (s.width.kind == Length::Kind::fixed) r.w = s.width.units;
            // At least its height, more where its text needs it (ElementSizes).
            if (s.height.kind == Length::Kind::fixed) r.h = sizes_.height(e, r.w);
            if (s.max_width && *s.max_width < r.w) {
                r.w = *s.max_width;
                r.x = (screen.w - r.w) / 2;
            }
            place(e, r, screen);
        }
    }
    slides_ = nullptr;
    slides_stale_ = false;
    for (std::size_t g = 0; g < sliding_.groups(); ++g) {
        const float before = g < slide_totals_.size() ? slide_totals_[g] : 0;
        if (sliding_.away(g) > 0 && before != slides.totals()[g]) slides_stale_ = true;
    }
    slide_totals_ = slides.totals();
}

void Layout::place(std::uint32_t e, Rect rect, Rect clip) {
    Placed& p = placed_[e];
    const ElementDescription& d = scene_.elements[e];
    if (d.style.covers_window) rect = clip = {0, 0, width_, height_};
    p.visible = true;
    p.rect = rect;
    p.clip = intersect(clip, rect);
    p.content = content_box(rect, d.style);
    p.text = sizes_.text_block(e, p.content.w);
    p.hint = sizes_.showing_hint(e);
    if (d.kind != ElementKind::scroll) {
        // A button's children (an icon) sit inside it; others follow arrange.
        place_children(e, p.content, p.clip);
        return;
    }
    // A scroll view's children are as tall as they measure, however tall the
    // view: they are laid out whole and moved.
    ScrollState& state = scrolls_[e];
    state.viewport_height = p.content.h;
    const std::vector<std::uint32_t> kids = sizes_.shown_children(e);
    state.content_height = arrangement_for(d).height({d.style, kids, sizes_}, p.content.w);
    state.offset = std::clamp(state.offset, 0.0f, state.max_offset());
    const Rect inner{p.content.x, p.content.y - state.offset, p.content.w, state.content_height};
    place_children(e, inner, intersect(p.clip, p.content));
}

void Layout::place_children(std::uint32_t e, Rect inner, Rect clip) {
    const ElementDescription& d = scene_.elements[e];
    const std::vector<std::uint32_t> kids = sizes_.shown_children(e);
    if (kids.empty()) return;
    const Children children{d.style, kids, sizes_, d.kind == ElementKind::scroll, slides_};
    const std::vector<Rect> rects = arrangement_for(d).place(children, inner);
    for (std::size_t i = 0; i < kids.size(); ++i) place(kids[i], rects[i], clip);
}

Layout::ScrollState* Layout::scroll_state(std::uint32_t scroll) {
    auto it = scrolls_.find(scroll);
    return it == scrolls_.end() ? nullptr : &it->second;
}

const Layout::ScrollState* Layout::scroll_state(std::uint32_t scroll) const {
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
    if (scene_.elements[e].kind == ElementKind::scroll) child_clip = intersect(p.clip, p.content);
    for (std::size_t c : scene_.elements[e].children)
        offset_subtree(static_cast<std::uint32_t>(c), dy, child_clip);
}

bool Layout::scroll_to_heading(std::uint32_t page, std::string_view heading) {
    if (page >= placed_.size() || !placed_[page].visible) return false;
    std::size_t scroll = scene_.elements[page].parent;
    while (scroll != ElementDescription::no_parent &&
           scene_.elements[scroll].kind != ElementKind::scroll)
        scroll = scene_.elements[scroll].parent;
    // Shown where nothing scrolls: there is nothing to do, and it is done.
    if (scroll == ElementDescription::no_parent) return true;
    const auto s = static_cast<std::uint32_t>(scroll);
    ScrollState* state = scroll_state(s);
    if (state == nullptr) return true;
    const Placed& p = placed_[page];
    float target = p.rect.y;
    if (p.text != nullptr) {
        for (const HeadingMark& mark : p.text->headings) {
            if (mark.text == heading) {
                target = p.content.y + mark.y;
                break;
            }
        }
    }
    // Where the target lies in the view's content, whatever the offset now.
    const float in_content = target - (placed_[s].content.y - state->offset);
    scroll_by(s, in_content - state->offset);
    return true;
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

} // namespace cradle
