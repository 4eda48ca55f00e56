#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "runtime/view/text_metrics.h"

namespace cradle {

// A piece of one line in one face, placed relative to its block's top left:
// `height` is the font's line height, and its line's box reaches `leading`
// further above and below (the room the style's line height adds).
struct PlacedRun {
    std::string text;
    FontFace face;
    Color color;
    bool underline = false;
    float x = 0, y = 0, width = 0, height = 0;
    float leading = 0;
};

// A filled box drawn with text: a quote's bar, a rule.
struct PlacedBox {
    float x = 0, y = 0, width = 0, height = 0;
    Color color;
};

// Where a page's heading begins, for scrolling the page to it.
struct HeadingMark {
    std::string text; // the heading's words, as plain text
    float y = 0;      // the top of its first line, from the block's top
};

// Where one of a Markdown page's blocks (a heading, a paragraph, an item)
// was placed, from the block's top left: what a screen reader shows it by.
struct BlockMark {
    std::size_t block = 0; // in the document's blocks
    float x = 0, y = 0, width = 0, height = 0;
};

// A link to a heading of the same page, where its words were placed.
struct LinkMark {
    std::string target; // the heading's words
    float x = 0, y = 0, width = 0, height = 0;
};

struct TextBlock {
    std::vector<PlacedRun> runs;
    std::vector<PlacedBox> boxes;
    std::vector<HeadingMark> headings; // a Markdown page's, in order
    std::vector<BlockMark> blocks;     // a Markdown page's text blocks, in order
    std::vector<LinkMark> links;       // a Markdown page's links to its headings, in order
    float width = 0;                   // the widest line
    float height = 0;
    // A word was broken between two characters, with no hyphen: one too wide
    // for a line that had no hyphenation point to break at.
    bool cut_words = false;
};

struct WrapStyle {
    FontFace face;
    Color color;
    TextAlign align = TextAlign::left;
    float line_height = 1.4f;
    // A word too wide for a line breaks at a hyphenation point first.
    bool hyphenate = false;
};

} // namespace cradle
