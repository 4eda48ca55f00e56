#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace cradle {

// What may go into a field, as UTF-8.

// `text` as a field takes it: line breaks (CR, LF, CR LF) and tabs become
// one space each, other control characters (C0, DEL, C1) are dropped.
// Nothing when `text` is not valid UTF-8 (an overlong form, a surrogate, a
// sequence cut short, a byte no sequence starts with): none of it gets in.
std::optional<std::string> clean_typed_text(std::string_view text);

// How many characters (code points) valid UTF-8 text holds.
std::size_t count_characters(std::string_view text);

// The longest start of valid UTF-8 text that holds at most `characters`
// characters (code points) and ends where the reader's characters do
// (graphemes.h): a limit never leaves half an emoji or a letter without its
// marks.
std::string_view first_whole_characters(std::string_view text, std::size_t characters);

// Removes the last character of valid UTF-8 text as the reader sees it: a
// letter with its marks, an emoji with its skin tone and whatever a ZWJ
// joins to it, a flag, a keycap (graphemes.h). False when there is nothing
// to remove.
bool remove_last_character(std::string& text);

} // namespace cradle
