#pragma once

#include <algorithm>
#include <cmath>

#include "runtime/scene/style.h"

namespace cradle::testing {

// The contrast ratio of two opaque colours, as WCAG 2 defines it: from 1
// (the same) to 21 (black on white).
inline double contrast(Color a, Color b) {
    const auto channel = [](std::uint8_t v) {
        const double c = v / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    const auto luminance = [&](Color c) {
        return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b);
    };
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

} // namespace cradle::testing
