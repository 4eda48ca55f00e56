#pragma once

#include <cstdint>
#include <vector>

#include "runtime/scene/scene_description.h"
#include "runtime/scene/style.h"
#include "runtime/view/rect.h"

namespace cradle {

class ElementSizes;
class SlideTaker;

// A container's shown children, in order, as an arrangement sees them.
struct Children {
    const Style& style; // the container's
    const std::vector<std::uint32_t>& shown;
    ElementSizes& sizes;
    // In a scroll view a fill height counts as content: there is no end to share.
    bool scrolls = false;
    // How far the children that slide away are out of the window, when they
    // are placed; none when measured.
    SlideTaker* slides = nullptr;
};

// One way of placing children. Its three parts answer for the same placing:
// the height it measures in a width is what its rects take in that width.
struct Arrangement {
    // The children's height in `width`, gaps included, padding not.
    float (*height)(const Children& children, float width);
    // How wide the children are at their own widths, gaps included.
    float (*width)(const Children& children);
    // Each child's rect in `inner`, in order, offsets applied.
    std::vector<Rect> (*place)(const Children& children, Rect inner);
};

// How the element places its children: a scroll view always as a column,
// whatever its arrange says; others as their arrange says.
const Arrangement& arrangement_for(const ElementDescription& element);

// One child's want along a line of children.
struct LineShare {
    bool fills = false;
    float own = 0;   // what it takes when it does not fill
    float least = 0; // what it takes at the least when it does
};
// Each child's length along the line: its own, or for those that fill an
// equal share of what the others and the gaps leave of `room`.
std::vector<float> share_line(const std::vector<LineShare>& wants, float spacing, float room);

// The widest child's natural width: how wide children over or under each
// other are.
float widest_child(const Children& children);

// Where a child `w` wide (or `h` tall) sits in `box` by its anchor.
float anchored_x(const Style& child, float w, Rect box);
float anchored_y(const Style& child, float h, Rect box);
// The rect moved by the child's offset.
Rect offset_by(const Style& child, Rect r);

// Counts turned into units, where sizes are computed.
inline float units(std::size_t n) { return static_cast<float>(n); }

} // namespace cradle
