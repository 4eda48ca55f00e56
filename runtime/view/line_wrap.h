#pragma once

#include <string>
#include <vector>

#include "runtime/scene/rich_document.h"
#include "runtime/view/text_block.h"
#include "runtime/view/text_metrics.h"

namespace cradle {

// Breaks styled spans into lines no wider than `max_width` (a word longer
// than that is broken between characters) and places them.
TextBlock wrap_spans(const std::vector<TextSpan>& spans, const WrapStyle& style, float max_width,
                     TextMeasurer& measurer);

TextBlock wrap_text(const std::string& text, const WrapStyle& style, float max_width,
                    TextMeasurer& measurer);

} // namespace cradle
