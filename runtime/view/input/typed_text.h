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

// The first `characters` characters of valid UTF-8 text.
std::string_view first_characters(std::string_view text, std::size_t characters);

// Removes the last character of valid UTF-8 text, together with the
// combining marks and variation selectors after it (the base and its marks
// are one character to the reader). False when there is nothing to remove.
bool remove_last_character(std::string& text);

} // namespace cradle
