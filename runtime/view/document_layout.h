#pragma once

#include "runtime/scene/rich_document.h"
#include "runtime/view/text_block.h"
#include "runtime/view/text_metrics.h"

namespace cradle {

// Lays a Markdown document out as headings, paragraphs, lists and quotes.
TextBlock lay_out_document(const RichDocument& document, const WrapStyle& body, float max_width,
                           TextMeasurer& measurer);

} // namespace cradle
