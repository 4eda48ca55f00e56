#pragma once

#include <cmath>

namespace cradle {

// The largest multiple of `pixel` not above `x` (give or take float noise);
// `x` itself when there is no pixel grid.
inline float floor_to(float x, float pixel) {
    return pixel > 0 ? std::floor(x / pixel + 1e-3f) * pixel : x;
}

// The multiple of `pixel` nearest `x`; `x` itself when there is no pixel grid.
inline float round_to(float x, float pixel) {
    return pixel > 0 ? std::round(x / pixel) * pixel : x;
}

} // namespace cradle
