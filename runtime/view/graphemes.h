#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace cradle {

// Characters as the reader sees them in UTF-8 text, one or more code points
// each: a letter with its combining marks, an emoji with its skin tone, its
// presentation selector and the emoji it is joined to (ZWJ), a flag's pair of
// regional indicators, a keycap, a subdivision flag's tags, a Hangul
// syllable spelt in jamo, an Indic conjunct, CR LF. These are Unicode's
// extended grapheme clusters (UAX #29), with the character properties taken
// from a table of the ranges readers meet rather than the whole character
// database (graphemes.cpp says what it holds and leaves out).

// Where the character that starts at byte `i` ends. A byte that is not part
// of valid UTF-8 is a character of its own.
std::size_t grapheme_end(std::string_view text, std::size_t i);

// Where the character that ends at byte `end` starts: the last one before
// `end`, read from the start of `text`. 0 when `end` is 0.
std::size_t grapheme_start(std::string_view text, std::size_t end);

// The most combining marks drawn on one letter. The languages readers write
// put at most three on one letter when spelt with combining marks
// (Vietnamese two, one above and one below; polytonic Greek a breathing, an
// accent and the iota below; Hindi a nukta, a vowel sign and a nasal sign);
// a fourth is for phonetic transcription. Beyond that the marks only pile up
// over the lines around the text, each costing more to shape than the last.
inline constexpr int max_drawn_marks = 4;

// `text` as it is measured and drawn: after each letter only its first
// `max_drawn_marks` combining marks are kept, the rest are left out. The
// joiners, variation selectors, skin tones and tags between them are kept
// and do not count; a mark with no letter before it counts for the start of
// the text. Nothing when `text` has no more marks on any letter than that.
std::optional<std::string> without_excess_marks(std::string_view text);

} // namespace cradle
