#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "runtime/scene/rich_document.h"
#include "runtime/scene/source_position.h"

namespace cradle {

struct MarkdownLimits {
    std::size_t max_bytes = 1024 * 1024;
    int max_depth = 32;
};

// Reads CommonMark content into blocks. Constructs the content cannot show
// (raw HTML, images) are reported with their position; the rest is kept.
bool read_markdown(std::string_view text, const std::string& file_label, RichDocument& out,
                   LoadErrors& errors, const MarkdownLimits& limits = {});

} // namespace cradle
