#include "search/words.h"

#include <cstdint>

#include "platform/utf8.h"
#include "search/stemmer.h"

namespace cradle {

namespace {

// What a byte that does not begin well-formed UTF-8 reads as: no letter,
// so it separates words and is left out of a folded one. Taking it as its
// own value would make 0xC0 to 0xFF Latin letters.
constexpr char32_t not_a_character = 0xFFFFFFFF;

// The next code point of `text` from `at`, which moves past it; a byte that
// does not begin a well-formed sequence moves one byte.
char32_t next_code_point(std::string_view text, std::size_t& at) {
    char32_t cp = 0;
    const std::size_t length = decode_utf8(text, at, cp);
    at += length == 0 ? 1 : length;
    return length == 0 ? not_a_character : cp;
}

void append_utf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// The Latin letters from U+00C0 to U+017F without their marks, in lower
// case; '\0' for the two signs among them (x and / of arithmetic).
// clang-format off
constexpr const char* latin_letters[] = {
    // U+00C0
    "a", "a", "a", "a", "a", "a", "ae", "c", "e", "e", "e", "e", "i", "i", "i", "i",
    "d", "n", "o", "o", "o", "o", "o", "",  "o", "u", "u", "u", "u", "y", "th", "ss",
    "a", "a", "a", "a", "a", "a", "ae", "c", "e", "e", "e", "e", "i", "i", "i", "i",
    "d", "n", "o", "o", "o", "o", "o", "",  "o", "u", "u", "u", "u", "y", "th", "y",
    // U+0100
    "a", "a", "a", "a", "a", "a", "c", "c", "c", "c", "c", "c", "c", "c", "d", "d",
    "d", "d", "e", "e", "e", "e", "e", "e", "e", "e", "e", "e", "g", "g", "g", "g",
    "g", "g", "g", "g", "h", "h", "h", "h", "i", "i", "i", "i", "i", "i", "i", "i",
    "i", "i", "ij", "ij", "j", "j", "k", "k", "k", "l", "l", "l", "l", "l", "l", "l",
    "l", "l", "l", "n", "n", "n", "n", "n", "n", "n", "n", "n", "o", "o", "o", "o",
    "o", "o", "oe", "oe", "r", "r", "r", "r", "r", "r", "s", "s", "s", "s", "s", "s",
    "s", "s", "t", "t", "t", "t", "t", "t", "u", "u", "u", "u", "u", "u", "u", "u",
    "u", "u", "u", "u", "w", "w", "y", "y", "y", "z", "z", "z", "z", "z", "z", "s",
};
// clang-format on

bool is_ascii_word_char(char32_t cp) {
    return (cp >= 'a' && cp <= 'z') || (cp >= 'A' && cp <= 'Z') || (cp >= '0' && cp <= '9');
}

bool is_apostrophe(char32_t cp) { return cp == '\'' || cp == 0x2019; }

// Letters and digits: ASCII's, the Latin letters above, and any code point
// past the punctuation blocks that is not itself a mark of punctuation, so
// that words in other scripts are still words.
bool is_word_char(char32_t cp) {
    if (cp < 0x80) return is_ascii_word_char(cp);
    if (cp >= 0xC0 && cp <= 0x17F) return cp != 0xD7 && cp != 0xF7;
    if (cp < 0xC0) return false; // Latin-1's signs and spaces
    if (cp == not_a_character) return false;
    if (cp >= 0x2000 && cp <= 0x2BFF) return false;   // punctuation, symbols, arrows
    if (cp >= 0x3000 && cp <= 0x303F) return false;   // CJK punctuation
    if (cp >= 0xFE00 && cp <= 0xFE0F) return false;   // variation selectors
    if (cp >= 0x1F000 && cp <= 0x1FAFF) return false; // emoji
    return true;
}

} // namespace

std::string fold_letters(std::string_view word) {
    std::string out;
    out.reserve(word.size());
    std::size_t at = 0;
    while (at < word.size()) {
        const char32_t cp = next_code_point(word, at);
        if (cp >= 'A' && cp <= 'Z') {
            out += static_cast<char>(cp - 'A' + 'a');
        } else if (cp < 0x80) {
            if (!is_apostrophe(cp)) out += static_cast<char>(cp);
        } else if (cp >= 0xC0 && cp <= 0x17F) {
            out += latin_letters[cp - 0xC0];
        } else if (!is_apostrophe(cp) && cp != not_a_character) {
            append_utf8(out, cp);
        }
    }
    return out;
}

FoldedWord fold_word(std::string_view text) {
    FoldedWord w;
    w.plain = fold_letters(text);
    w.stem = english_stem(w.plain);
    w.end = text.size();
    return w;
}

std::vector<FoldedWord> split_words(std::string_view text, bool stems) {
    std::vector<FoldedWord> words;
    std::size_t at = 0;
    std::size_t begin = std::string_view::npos;
    std::size_t last_letter_end = 0;
    const auto close = [&] {
        if (begin == std::string_view::npos) return;
        FoldedWord w;
        w.begin = begin;
        w.end = last_letter_end; // an apostrophe at the end is not part of it
        w.plain = fold_letters(text.substr(w.begin, w.end - w.begin));
        if (stems) w.stem = english_stem(w.plain);
        words.push_back(std::move(w));
        begin = std::string_view::npos;
    };
    while (at < text.size()) {
        const std::size_t start = at;
        const char32_t cp = next_code_point(text, at);
        if (is_word_char(cp)) {
            if (begin == std::string_view::npos) begin = start;
            last_letter_end = at;
        } else if (is_apostrophe(cp) && begin != std::string_view::npos &&
                   last_letter_end == start) {
            // Kept only while a letter follows; close() cuts it off otherwise.
        } else {
            close();
        }
    }
    close();
    return words;
}

bool finds(const FoldedWord& query, const FoldedWord& word) {
    return word.stem.starts_with(query.stem) || word.plain.starts_with(query.plain);
}

} // namespace cradle
