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

bool fills(const Children& children, std::uint32_t child) {
    return children.sizes.style(child).width.kind == Length::Kind::fill;
}

// Whether the fill children go onto a line of their own: one of them would
// get less than the row's wrap_below, which is counted in text at the scene's
// own size and so grows with the reader's, and less than it needs on one
// line. A title squeezed beside its bar's controls is then read across the
// whole bar rather than broken a few letters a line. A row of fill children
// only has nothing to move them from.
bool wraps(const Children& children, const std::vector<float>& widths) {
    const float least = children.style.wrap_below * children.sizes.text_scale();
    if (least <= 0) return false;
    bool squeezed = false, others = false;
    for (std::size_t i = 0; i < children.shown.size(); ++i) {
        const std::uint32_t c = children.shown[i];
        if (!fills(children, c))
            others = true;
        else if (widths[i] < least && widths[i] < children.sizes.natural_width(c))
            squeezed = true;
    }
    return squeezed && others;
}

// The widths of a wrapped row's second line: its fill children share the
// whole row; the others take none there.
std::vector<float> second_line(const Children& children, float room) {
    std::vector<LineShare> wants;
    for (std::uint32_t c : children.shown) {
        if (fills(children, c)) wants.push_back({true, 0, children.sizes.style(c).min_width});
    }
    const std::vector<float> shared = share_line(wants, children.style.spacing, room);
    std::vector<float> widths(children.shown.size(), 0);
    std::size_t next = 0;
    for (std::size_t i = 0; i < children.shown.size(); ++i) {
        if (fills(children, children.shown[i])) widths[i] = shared[next++];
    }
    return widths;
}

// The children on one line (all of them, or a wrapped row's one or other
// part) and the widths the row gives them there.
struct Line {
    std::vector<bool> on;      // by shown child: whether it is on this line
    std::vector<float> widths; // by shown child
    // Whether the children on the other line keep their room on this one.
    bool keeps_others_room = false;
};

// The lines the row lays its children on, in `room` across.
std::vector<Line> lines(const Children& children, float room) {
    std::vector<float> widths = slots(children, room);
    const std::size_t n = children.shown.size();
    if (!wraps(children, widths)) return {Line{std::vector<bool>(n, true), widths, false}};
    // The others keep their places on the first line, the fill children's
    // room left between them, so what sits at either end stays there.
    Line first{std::vector<bool>(n), widths, true};
    Line second{std::vector<bool>(n), second_line(children, room), false};
    for (std::size_t i = 0; i < n; ++i) {
        const bool below = fills(children, children.shown[i]);
        first.on[i] = !below;
        second.on[i] = below;
    }
    return {first, second};
}

float line_height(const Children& children, const Line& line) {
    float h = 0;
    for (std::size_t i = 0; i < children.shown.size(); ++i) {
        if (!line.on[i]) continue;
        const std::uint32_t c = children.shown[i];
        h = std::max(h, children.sizes.height(c, width_in_slot(children, c, line.widths[i])));
    }
    return h;
}

float height(const Children& children, float width) {
    // At the widths the row will give them, so a child squeezed by its
    // siblings is measured as it will wrap.
    const std::vector<Line> laid = lines(children, width);
    float h = 0;
    for (std::size_t l = 0; l < laid.size(); ++l)
        h += line_height(children, laid[l]) + (l > 0 ? children.style.spacing : 0);
    return h;
}

float width(const Children& children) {
    float w = 0;
    for (std::size_t i = 0; i < children.shown.size(); ++i)
        w = w + (i > 0 ? children.style.spacing : 0) +
            children.sizes.natural_width(children.shown[i]);
    return w;
}

// One line's children in `box`, side by side from its left, each placed in
// `rects` by its index among the shown children.
void place_line(const Children& children, const Line& line, Rect box, std::vector<Rect>& rects) {
    float x = box.x;
    for (std::size_t i = 0; i < children.shown.size(); ++i) {
        const bool member = line.on[i];
        const float slot_w = line.widths[i];
        if (member) {
            const std::uint32_t c = children.shown[i];
            const Style& cs = children.sizes.style(c);
            const Rect slot{x, box.y, slot_w, box.h};
            const float w = width_in_slot(children, c, slot_w);
            float h = box.h;
            if (cs.height.kind != Length::Kind::fill)
                h = std::min(children.sizes.height(c, w), box.h);
            rects[i] = offset_by(cs, {anchored_x(cs, w, slot), anchored_y(cs, h, box), w, h});
        }
        if (member || line.keeps_others_room) x += slot_w + children.style.spacing;
    }
}

std::vector<Rect> place(const Children& children, Rect inner) {
    const std::vector<Line> laid = lines(children, inner.w);
    std::vector<Rect> rects(children.shown.size());
    if (laid.size() == 1) {
        place_line(children, laid[0], inner, rects);
        return rects;
    }
    // The first line as tall as its tallest child; the second takes the rest.
    const float first = std::min(line_height(children, laid[0]), inner.h);
    place_line(children, laid[0], {inner.x, inner.y, inner.w, first}, rects);
    const float below = first + children.style.spacing;
    place_line(children, laid[1],
               {inner.x, inner.y + below, inner.w, std::max(0.0f, inner.h - below)}, rects);
    return rects;
}

} // namespace

const Arrangement& row_arrangement() {
    static constexpr Arrangement row{height, width, place};
    return row;
}

} // namespace cradle
