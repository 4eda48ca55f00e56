#pragma once

// The words that wrapping fills lines with, read from styled spans. Inside
// the text layout only: the line filler (line_wrap.cpp) is their one user.

#include <cstddef>
#include <string>
#include <vector>

#include "runtime/scene/rich_document.h"
#include "runtime/view/text_metrics.h"

namespace cradle::wrapping {

// How a piece of text looks: its face, and whether it is a link.
struct Look {
    FontFace face;
    bool underline = false;
    friend bool operator==(const Look&, const Look&) = default;
};

// Text between spaces. It may change look inside: "**bold**," is one word in
// two looks, which a line never breaks and never puts a space into.
struct Word {
    struct Piece {
        std::string text;
        Look look;
        bool own_run = false; // measured and drawn apart from the text before it
    };
    std::vector<Piece> pieces;
    bool space_before = false; // the source has white space before it
    Look space_look;           // that space's own look, from the span it is in
    bool break_after = false;  // a hard line break follows
};

// Where a UTF-8 string may be cut after `i`: never inside a character.
inline std::size_t next_char(const std::string& s, std::size_t i) {
    ++i;
    while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) ++i;
    return i;
}

// The words of `spans` in order, each piece in its span's look over `base`;
// a word too long to measure as one piece comes in several. They hold the
// text as it is drawn: at most `max_drawn_marks` combining marks a letter
// (without_excess_marks).
std::vector<Word> split_words(const std::vector<TextSpan>& spans, const FontFace& base);

} // namespace cradle::wrapping
