#include "runtime/view/overlay.h"

#include <algorithm>

#include "runtime/view/element_sizes.h"
#include "runtime/view/sliding_bars.h"

namespace cradle {

namespace {

// The tallest child's, with its offset down.
float height(const Children& children, float width) {
    ElementSizes& sizes = children.sizes;
    float h = 0;
    for (std::uint32_t c : children.shown)
        h = std::max(h, sizes.height(c, sizes.width_in(c, width)) + sizes.style(c).offset_y);
    return h;
}

std::vector<Rect> place(const Children& children, Rect inner) {
    ElementSizes& sizes = children.sizes;
    std::vector<Rect> rects;
    rects.reserve(children.shown.size());
    for (std::uint32_t c : children.shown) {
        const Style& cs = sizes.style(c);
        const float w = sizes.width_in(c, inner.w);
        float h = inner.h;
        if (cs.height.kind != Length::Kind::fill) h = std::min(sizes.height(c, w), inner.h);
        h = std::max(h, std::min(cs.min_height, inner.h));
        rects.push_back(offset_by(cs, {anchored_x(cs, w, inner), anchored_y(cs, h, inner), w, h}));
        if (children.slides != nullptr) rects.back().y -= children.slides->follow(c);
    }
    return rects;
}

} // namespace

const Arrangement& overlay_arrangement() {
    static constexpr Arrangement overlay{height, widest_child, place};
    return overlay;
}

} // namespace cradle
