#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "runtime/scene/placeholder_words.h"
#include "runtime/scene/rich_document.h"
#include "runtime/semantics/semantic_node.h"
#include "runtime/view/layout.h"

namespace cradle {

// A Markdown page's blocks as a reader is told them, at `depth` in `out`:
// headings by level, paragraphs with their bold and links, lists (nested
// as written) of items, each placed where `placed` laid the block out.
// Placeholders read as the words `words` gives them. A link to one of the
// page's headings is a node of its own inside its item, which a reader
// activates or moves the focus to; `focused_link` is the one the keyboard
// is on, if any.
void describe_page(const RichDocument& document, const Layout::Placed& placed,
                   const PlaceholderWords& words, std::uint32_t element, int depth,
                   SemanticsTree& out, std::optional<std::size_t> focused_link = {});

} // namespace cradle
