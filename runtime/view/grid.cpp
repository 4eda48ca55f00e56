/*
 * Arranges the shown children in equal-width columns through three functions handed out as one
 * Arrangement. Measuring the height and placing both go through cell_width and row_heights, so a
 * measured height matches the rows that get placed. Nothing is kept between calls: each result
 * follows from the children and the width given.
 */
#include "runtime/view/grid.h"

#include <algorithm>

#include "runtime/view/element_sizes.h"

namespace cradle {

namespace {

std::size_t columns(const Children& children) {
    return static_cast<std::size_t>(std::max(1, children.style.columns));
}

// The gaps come off first and the rest is shared: 320 wide with 3 columns and spacing 10 gives
// (320 - 20) / 3 = 100. Gaps wider than the whole width give 0, not a negative cell.
float cell_width(const Children& children, float width) {
    const std::size_t n = columns(children);
    return std::max(0.0f, (width - children.style.spacing * units(n - 1)) / units(n));
}

// Each row's height: its tallest child's at the cell's width.
std::vector<float> row_heights(const Children& children, float cell) {
    const std::size_t n = columns(children);
    std::vector<float> rows;
    for (std::size_t i = 0; i < children.shown.size(); ++i) {
        // Opening the row first is what makes rows.back() valid below; with nothing shown there
        // are no rows.
        if (i % n == 0) rows.push_back(0);
        rows.back() = std::max(rows.back(), children.sizes.height(children.shown[i], cell));
    }
    return rows;
}

float height(const Children& children, float width) {
    const std::vector<float> rows = row_heights(children, cell_width(children, width));
    float h = 0;
    for (std::size_t r = 0; r < rows.size(); ++r)
        h += rows[r] + (r > 0 ? children.style.spacing : 0);
    return h;
}

// Every cell as wide as the widest child, so that none is squeezed.
float width(const Children& children) {
    const float widest = widest_child(children);
    const std::size_t n = columns(children);
    return widest * units(n) + children.style.spacing * units(n - 1);
}

std::vector<Rect> place(const Children& children, Rect inner) {
    const float cell = cell_width(children, inner.w);
    const std::vector<float> rows = row_heights(children, cell);
    const std::size_t n = columns(children);
    std::vector<Rect> rects;
    rects.reserve(children.shown.size());
    float y = inner.y;
    for (std::size_t i = 0; i < children.shown.size(); ++i) {
        const std::size_t row = i / n, column = i % n;
        // y moves down once per row, by the finished row's height and one gap.
        if (column == 0 && row > 0) y += rows[row - 1] + children.style.spacing;
        rects.push_back(
            {inner.x + units(column) * (cell + children.style.spacing), y, cell, rows[row]});
    }
    return rects;
}

} // namespace

const Arrangement& grid_arrangement() {
    static constexpr Arrangement grid{height, width, place};
    return grid;
}

} // namespace cradle
