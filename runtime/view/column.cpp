#include "runtime/view/column.h"

#include <algorithm>

#include "runtime/view/element_sizes.h"

namespace cradle {

namespace {

bool shares(const Children& children, std::uint32_t child) {
    return !children.scrolls && children.sizes.style(child).height.kind == Length::Kind::fill;
}

float height(const Children& children, float width) {
    ElementSizes& sizes = children.sizes;
    float h = 0;
    for (std::size_t i = 0; i < children.shown.size(); ++i) {
        const std::uint32_t c = children.shown[i];
        h += sizes.height(c, sizes.width_in(c, width)) + (i > 0 ? children.style.spacing : 0);
    }
    return h;
}

std::vector<Rect> place(const Children& children, Rect inner) {
    ElementSizes& sizes = children.sizes;
    const std::vector<std::uint32_t>& kids = children.shown;
    std::vector<LineShare> wants;
    wants.reserve(kids.size());
    for (std::uint32_t c : kids) {
        if (shares(children, c))
            wants.push_back({true, 0, sizes.style(c).min_height});
        else
            wants.push_back({false, sizes.height(c, sizes.width_in(c, inner.w)), 0});
    }
    const std::vector<float> heights = share_line(wants, children.style.spacing, inner.h);
    std::vector<Rect> rects;
    rects.reserve(kids.size());
    float y = inner.y;
    for (std::size_t i = 0; i < kids.size(); ++i) {
        const Style& cs = sizes.style(kids[i]);
        const float h = heights[i];
        const float w = sizes.width_in(kids[i], inner.w);
        rects.push_back(offset_by(cs, {anchored_x(cs, w, inner), y, w, h}));
        y += h + children.style.spacing;
    }
    return rects;
}

} // namespace

const Arrangement& column_arrangement() {
    static constexpr Arrangement column{height, widest_child, place};
    return column;
}

} // namespace cradle
