#pragma once

#include <algorithm>

namespace cradle {

// A box in design units: x right, y down.
struct Rect {
    float x = 0, y = 0, w = 0, h = 0;

    bool contains(float px, float py) const {
        return px >= x && py >= y && px < x + w && py < y + h;
    }
    float right() const { return x + w; }
    bool operator==(const Rect&) const = default;
    float bottom() const { return y + h; }
};

// What the two have in common; empty, at the nearer edges, when nothing.
inline Rect intersect(Rect a, Rect b) {
    const float x = std::max(a.x, b.x), y = std::max(a.y, b.y);
    const float r = std::min(a.right(), b.right()), bt = std::min(a.bottom(), b.bottom());
    return {x, y, std::max(0.0f, r - x), std::max(0.0f, bt - y)};
}

} // namespace cradle
