/*
 * Flattens styled spans and blocks into plain text.
 */
#include "runtime/scene/rich_document.h"

namespace cradle {

std::string RichBlock::plain_text() const {
    std::string out;
    for (const TextSpan& span : spans) out += span.text;
    return out;
}

std::string RichDocument::plain_text() const {
    std::string out;
    for (const RichBlock& block : blocks) {
        // Tests the output, not the position, so leading blocks without text add no newline.
        if (!out.empty()) out += '\n';
        out += block.plain_text();
    }
    return out;
}

} // namespace cradle
