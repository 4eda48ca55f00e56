#pragma once

#include <string_view>

#include "runtime/view/text_metrics.h"

namespace cradle::testing {

// Text measured without fonts: every byte 8 units wide, every line 20 units
// high, so a test can say where text goes by counting characters. Counts its
// calls.
class EvenMeasurer final : public TextMeasurer {
public:
    float width(std::string_view text, const FontFace&) override {
        ++calls;
        return 8.0f * static_cast<float>(text.size());
    }
    float line_height(const FontFace&) override { return 20; }
    int calls = 0;
};

} // namespace cradle::testing
