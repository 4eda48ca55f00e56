#pragma once

#include <string_view>

namespace cradle {

// A number with a fraction, as the styles and the command line write one:
// the whole text is the number, in the C locale's way, as std::from_chars
// reads it (an optional minus, digits with an optional point, an optional
// exponent; "inf" and "nan" too). No sign "+", no space, no hexadecimal. On
// anything else, or a number a float cannot hold, returns false and leaves
// `out` as it was.
bool read_decimal(std::string_view text, float& out);

// The same rules without std::from_chars, for a standard library that has
// no floating-point from_chars (Emscripten's libc++); read_decimal uses it
// there. Apart so that the tests hold the two to the same cases.
bool read_decimal_without_from_chars(std::string_view text, float& out);

} // namespace cradle
