#pragma once

#include <string_view>

#include "runtime/scene/style.h"

namespace cradle {

struct FontFace {
    float size = 16; // units
    FontWeight weight = FontWeight::regular;
    bool italic = false;
    friend bool operator==(const FontFace&, const FontFace&) = default;
};

// Measures text in design units. The window's driver answers from the real
// fonts at the scale it draws at, so what is measured is what is drawn.
class TextMeasurer {
public:
    // The width `text` takes when drawn as one piece: every pixel it inks
    // lies within that width from where it is drawn.
    virtual float width(std::string_view text, const FontFace& face) = 0;
    // The distance from one line's top to the next at line height 1.
    virtual float line_height(const FontFace& face) = 0;
    // One output pixel in units, when text is drawn at whole pixels; 0 when
    // positions need not fall on such a grid.
    virtual float pixel() { return 0; }

protected:
    ~TextMeasurer() = default;
};

} // namespace cradle
