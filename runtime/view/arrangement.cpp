#include "runtime/view/arrangement.h"

#include <algorithm>

#include "runtime/view/column.h"
#include "runtime/view/element_sizes.h"
#include "runtime/view/grid.h"
#include "runtime/view/overlay.h"
#include "runtime/view/row.h"

namespace cradle {

namespace {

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

} // namespace

const Arrangement& arrangement_for(const ElementDescription& element) {
    if (element.kind == ElementKind::scroll) return column_arrangement();
    switch (element.style.arrange) {
    case Arrange::column: return column_arrangement();
    case Arrange::row: return row_arrangement();
    case Arrange::grid: return grid_arrangement();
    case Arrange::overlay: break;
    }
    return overlay_arrangement();
}

std::vector<float> share_line(const std::vector<LineShare>& wants, float spacing, float room) {
    float fixed = 0;
    int fills = 0;
    for (const LineShare& want : wants) {
        if (want.fills)
            ++fills;
        else
            fixed += want.own;
    }
    const float gaps = wants.empty() ? 0 : spacing * units(wants.size() - 1);
    const float share =
        fills > 0 ? std::max(0.0f, (room - fixed - gaps) / static_cast<float>(fills)) : 0;
    std::vector<float> lengths;
    lengths.reserve(wants.size());
    for (const LineShare& want : wants)
        lengths.push_back(want.fills ? std::max(share, want.least) : want.own);
    return lengths;
}

float widest_child(const Children& children) {
    float w = 0;
    for (std::uint32_t c : children.shown) w = std::max(w, children.sizes.natural_width(c));
    return w;
}

float anchored_x(const Style& child, float w, Rect box) {
    if (is_left(child.anchor)) return box.x;
    if (is_right(child.anchor)) return box.right() - w;
    return box.x + (box.w - w) / 2;
}

float anchored_y(const Style& child, float h, Rect box) {
    if (is_top(child.anchor)) return box.y;
    if (is_bottom(child.anchor)) return box.bottom() - h;
    return box.y + (box.h - h) / 2;
}

Rect offset_by(const Style& child, Rect r) {
    r.x += child.offset_x;
    r.y += child.offset_y;
    return r;
}

} // namespace cradle
