#pragma once

#include <string>
#include <vector>

#include "runtime/scene/source_position.h"

namespace cradle {

// A run of text with one style. Links are kept as their text.
struct TextSpan {
    std::string text;
    bool bold = false;
    bool italic = false;
    bool code = false;
    bool link = false;
    // The placeholder this span stands for ("{{name}}" in the page), or
    // empty. `text` holds its words until the running app gives it others.
    std::string fill = {};

    bool operator==(const TextSpan&) const = default;
};

// A name a page may write in double braces, and what it reads as until the
// running app says otherwise (the reader's country, say).
struct Placeholder {
    std::string name;
    std::string words;
};

// One block of content, flattened for drawing: list items carry their depth
// and number instead of nesting.
struct RichBlock {
    enum class Kind { heading, paragraph, bullet_item, numbered_item, rule };

    Kind kind = Kind::paragraph;
    int level = 0;       // headings: 1 to 6
    int list_depth = 0;  // items: 1 for a top-level list
    int number = 0;      // numbered items
    int quote_depth = 0; // inside how many block quotes
    // A later paragraph of the same list item continues it without a marker.
    bool continues_item = false;
    std::vector<TextSpan> spans;
    SourcePosition position;

    std::string plain_text() const;
};

struct RichDocument {
    std::string file;
    std::vector<RichBlock> blocks;

    std::string plain_text() const;
};

} // namespace cradle
