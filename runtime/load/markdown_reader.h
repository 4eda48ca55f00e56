#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/scene/rich_document.h"
#include "runtime/scene/source_position.h"

namespace cradle {

struct MarkdownLimits {
    std::size_t max_bytes = 1024 * 1024;
    int max_depth = 32;
};

// Reads CommonMark content into blocks. Constructs the content cannot show
// (raw HTML, images) are reported with their position; the rest is kept.
// "{{name}}" in the text becomes a span that stands for `placeholders`'
// `name`, holding its words; a name not among them is reported where it
// stands. With `contents`, a long page gets its list of sections
// (add_contents, runtime/scene/page_contents.h).
bool read_markdown(std::string_view text, const std::string& file_label, RichDocument& out,
                   LoadErrors& errors, const MarkdownLimits& limits = {},
                   const std::vector<Placeholder>& placeholders = {}, bool contents = false);

} // namespace cradle
