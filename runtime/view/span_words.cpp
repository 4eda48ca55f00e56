#include "runtime/view/span_words.h"

#include <algorithm>
#include <optional>
#include <string_view>

#include "runtime/view/graphemes.h"

namespace cradle::wrapping {

namespace {

Look look_of(const TextSpan& span, const FontFace& base) {
    Look look{base, span.link};
    if (span.bold) look.face.weight = FontWeight::bold;
    if (span.italic) look.face.italic = true;
    return look;
}

bool is_space(char c) { return c == ' ' || c == '\t'; }

// The most text of one word measured or drawn as one piece. Shaping a long
// tail of characters that take no room (joiners, selectors; combining marks
// are cut to a few a letter before this) costs the square of its length in
// the font library, and text without spaces is never cut by the line's
// width when its characters take no room; a longer word is measured and
// drawn in pieces of at most this many bytes, cut between characters. No
// word of real text comes near it.
constexpr std::size_t max_piece_bytes = 128;

void cut_long_pieces(Word& word) {
    bool long_piece = false;
    for (const Word::Piece& piece : word.pieces) long_piece |= piece.text.size() > max_piece_bytes;
    if (!long_piece) return;
    std::vector<Word::Piece> cut;
    for (Word::Piece& piece : word.pieces) {
        const std::string& t = piece.text;
        bool first = true;
        for (std::size_t i = 0; i < t.size();) {
            std::size_t end = i;
            while (end < t.size()) {
                // Read no further than a piece: one character longer than
                // that (a letter joined on and on) is cut between its code
                // points, and reading it whole each time would cost its
                // square.
                const std::string_view ahead(t.data(),
                                             std::min(t.size(), end + max_piece_bytes + 1));
                std::size_t next = grapheme_end(ahead, end);
                if (next - end > max_piece_bytes) next = next_char(t, end);
                if (next - i > max_piece_bytes && end > i) break;
                end = next;
            }
            cut.push_back({t.substr(i, end - i), piece.look, piece.own_run || !first});
            first = false;
            i = end;
        }
    }
    word.pieces = std::move(cut);
}

} // namespace

std::vector<Word> split_words(const std::vector<TextSpan>& spans, const FontFace& base) {
    std::vector<Word> words;
    bool in_word = false; // the last character seen belongs to words.back()
    bool space = false;   // white space since the last word
    Look space_look;
    for (const TextSpan& span : spans) {
        const Look look = look_of(span, base);
        // Words hold the text as it is drawn, so that it is measured so too.
        const std::optional<std::string> trimmed = without_excess_marks(span.text);
        const std::string& t = trimmed ? *trimmed : span.text;
        std::size_t i = 0;
        while (i < t.size()) {
            if (is_space(t[i])) {
                if (!space) space_look = look;
                space = true;
                in_word = false;
                ++i;
                continue;
            }
            if (t[i] == '\n') {
                if (!words.empty()) words.back().break_after = true;
                space = false;
                in_word = false;
                ++i;
                continue;
            }
            std::size_t end = i;
            while (end < t.size() && !is_space(t[end]) && t[end] != '\n') ++end;
            if (in_word) {
                std::vector<Word::Piece>& pieces = words.back().pieces;
                if (pieces.back().look == look)
                    pieces.back().text.append(t, i, end - i);
                else
                    pieces.push_back({t.substr(i, end - i), look});
            } else {
                Word word;
                word.pieces.push_back({t.substr(i, end - i), look});
                word.space_before = space && !words.empty() && !words.back().break_after;
                word.space_look = space_look;
                words.push_back(std::move(word));
            }
            space = false;
            in_word = true;
            i = end;
        }
    }
    for (Word& word : words) cut_long_pieces(word);
    return words;
}

} // namespace cradle::wrapping
