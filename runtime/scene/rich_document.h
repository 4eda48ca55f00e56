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
    // The heading of the same page a link leads to, or empty: a link made
    // from the page's headings (see page_contents.h).
    std::string target = {};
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
    // The file that gives it, for one the screens give (a week's size in
    // the size table); empty for the app's own.
    std::string source = {};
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
    // Made from the page's headings when it was read, not written in it:
    // what searches the page's words and checks its wording leaves it out.
    bool made = false;

    std::string plain_text() const;
};

struct RichDocument {
    std::string file;
    std::vector<RichBlock> blocks;

    std::string plain_text() const;
};

} // namespace cradle
