#include "runtime/view/row.h"

#include <algorithm>

#include "runtime/view/element_sizes.h"

namespace cradle {

namespace {

// The widths the row gives its children: fixed and content ones theirs, fill
// ones an equal share of the rest.
std::vector<float> slots(const Children& children, float room) {
    ElementSizes& sizes = children.sizes;
    std::vector<LineShare> wants;
    wants.reserve(children.shown.size());
    for (std::uint32_t c : children.shown) {
        const Style& cs = sizes.style(c);
        if (cs.width.kind == Length::Kind::fill)
            wants.push_back({true, 0, cs.min_width});
        else
            wants.push_back({false, sizes.width_in(c, room), 0});
    }
    return share_line(wants, children.style.spacing, room);
}

// A child held narrower than its slot keeps to its own width in it.
float width_in_slot(const Children& children, std::uint32_t child, float slot) {
    return std::min(slot, capped(slot, children.sizes.style(child)));
}

float height(const Children& children, float width) {
    // At the widths the row will give them, so a child squeezed by its
    // siblings is measured as it will wrap.
    const std::vector<float> widths = slots(children, width);
    float h = 0;
    for (std::size_t i = 0; i < children.shown.size(); ++i) {
        const std::uint32_t c = children.shown[i];
        h = std::max(h, children.sizes.height(c, width_in_slot(children, c, widths[i])));
    }
    return h;
}

float width(const Children& children) {
    float w = 0;
    for (std::size_t i = 0; i < children.shown.size(); ++i)
        w = w + (i > 0 ? children.style.spacing : 0) +
            children.sizes.natural_width(children.shown[i]);
    return w;
}

std::vector<Rect> place(const Children& children, Rect inner) {
    const std::vector<float> widths = slots(children, inner.w);
    std::vector<Rect> rects;
    rects.reserve(children.shown.size());
    float x = inner.x;
    for (std::size_t i = 0; i < children.shown.size(); ++i) {
        const std::uint32_t c = children.shown[i];
        const Style& cs = children.sizes.style(c);
        const Rect slot{x, inner.y, widths[i], inner.h};
        const float w = width_in_slot(children, c, widths[i]);
        float h = inner.h;
        if (cs.height.kind != Length::Kind::fill)
            h = std::min(children.sizes.height(c, w), inner.h);
        rects.push_back(offset_by(cs, {anchored_x(cs, w, slot), anchored_y(cs, h, inner), w, h}));
        x += widths[i] + children.style.spacing;
    }
    return rects;
}

} // namespace

const Arrangement& row_arrangement() {
    static constexpr Arrangement row{height, width, place};
    return row;
}

} // namespace cradle
