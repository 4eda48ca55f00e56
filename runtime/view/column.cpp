#include "runtime/view/column.h"

#include <algorithm>

#include "runtime/view/element_sizes.h"
#include "runtime/view/sliding_bars.h"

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

// Children sliding out of the window move up by what of them is away (their
// gap below and, for the first, the padding above, included) and take
// everything below them along; the first child that fills grows by as
// much, so what follows it keeps its place. Those under it do not slide:
// its room would open above them.
void slide_up(const Children& children, std::vector<Rect>& rects) {
    const std::vector<std::uint32_t>& kids = children.shown;
    std::size_t filler = kids.size();
    for (std::size_t i = 0; i < kids.size() && filler == kids.size(); ++i) {
        if (shares(children, kids[i])) filler = i;
    }
    std::vector<float> away(kids.size(), 0);
    float total = 0;
    for (std::size_t i = 0; i < filler; ++i) {
        // The gap after it goes with it, and the padding above the first.
        float room = rects[i].h + (i + 1 < kids.size() ? children.style.spacing : 0);
        if (i == 0) room += children.style.padding.top;
        away[i] = children.slides->take(kids[i], room);
        total += away[i];
    }
    if (total == 0) return;
    float gone = 0;
    for (std::size_t i = 0; i < kids.size(); ++i) {
        gone += away[i];
        rects[i].y -= i <= filler ? gone : 0;
        if (i == filler) rects[i].h += total;
    }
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
    if (children.slides != nullptr) slide_up(children, rects);
    return rects;
}

} // namespace

const Arrangement& column_arrangement() {
    static constexpr Arrangement column{height, widest_child, place};
    return column;
}

} // namespace cradle
