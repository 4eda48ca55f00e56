#include "runtime/view/input/reveal.h"

#include <algorithm>
#include <map>

namespace cradle {

namespace {

// How far a view must scroll for [top, bottom) to sit inside [view_top,
// view_bottom): the least distance, or to the top when it does not fit.
float distance_into(float top, float bottom, float view_top, float view_bottom) {
    if (bottom - top > view_bottom - view_top || top < view_top) return top - view_top;
    if (bottom > view_bottom) return bottom - view_bottom;
    return 0;
}

Rect span(Rect a, Rect b) {
    const float x = std::min(a.x, b.x), y = std::min(a.y, b.y);
    return {x, y, std::max(a.right(), b.right()) - x, std::max(a.bottom(), b.bottom()) - y};
}

} // namespace

std::vector<std::uint32_t> scroll_views_holding(const SceneDescription& scene,
                                                std::uint32_t element) {
    std::vector<std::uint32_t> views;
    for (std::size_t a = scene.elements[element].parent; a != ElementDescription::no_parent;
         a = scene.elements[a].parent) {
        if (scene.elements[a].kind == ElementKind::scroll)
            views.push_back(static_cast<std::uint32_t>(a));
    }
    return views;
}

bool reveal(Layout& layout, const SceneDescription& scene, std::uint32_t element, Rect target,
            float margin) {
    target = {target.x - margin, target.y - margin, target.w + 2 * margin, target.h + 2 * margin};
    bool moved = false;
    for (std::uint32_t view : scroll_views_holding(scene, element)) {
        Layout::ScrollState* state = layout.scroll_state(view);
        if (state == nullptr || !layout.at(view).visible) continue;
        // The view's own box, not what an outer view lets show of it: the
        // outer view is moved next.
        const Rect box = layout.at(view).content;
        const float dy = distance_into(target.y, target.bottom(), box.y, box.bottom());
        const float before = state->offset;
        if (dy != 0 && layout.scroll_by(view, dy)) {
            moved = true;
            target.y -= state->offset - before;
        }
        // Within the next view out, what this one shows of the target.
        const float top = std::max(target.y, box.y);
        target = {target.x, top, target.w,
                  std::max(0.0f, std::min(target.bottom(), box.bottom()) - top)};
    }
    return moved;
}

void ShownByTap::before(const Layout& layout) {
    if (pending_) return;
    shown_before_.assign(layout.size(), false);
    for (std::uint32_t e = 0; e < layout.size(); ++e) shown_before_[e] = layout.at(e).visible;
    pending_ = true;
}

bool ShownByTap::reveal(Layout& layout, const SceneDescription& scene) {
    if (!pending_) return false;
    pending_ = false;
    if (shown_before_.size() != layout.size()) return false;
    // What came on screen, per nearest scroll view: its span, and the
    // tallest one alone.
    struct Shown {
        std::uint32_t element = 0;
        Rect span, tallest;
    };
    std::map<std::uint32_t, Shown> views;
    for (std::uint32_t e = 0; e < layout.size(); ++e) {
        if (!layout.at(e).visible || shown_before_[e]) continue;
        const std::size_t parent = scene.elements[e].parent;
        if (parent == ElementDescription::no_parent || !shown_before_[parent]) continue;
        const std::vector<std::uint32_t> holding = scroll_views_holding(scene, e);
        if (holding.empty() || !shown_before_[holding.front()]) continue;
        const Rect r = layout.at(e).rect;
        auto [it, fresh] = views.try_emplace(holding.front(), Shown{e, r, r});
        if (fresh) continue;
        it->second.span = span(it->second.span, r);
        if (r.h > it->second.tallest.h) {
            it->second.element = e;
            it->second.tallest = r;
        }
    }
    // All of it if it fits (a card and the control that now stands where the
    // tapped one was), else the tallest: the card an operation opened.
    bool moved = false;
    for (const auto& [view, shown] : views) {
        const bool fits = shown.span.h <= layout.at(view).content.h;
        moved |= cradle::reveal(layout, scene, shown.element, fits ? shown.span : shown.tallest);
    }
    return moved;
}

} // namespace cradle
