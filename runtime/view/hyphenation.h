#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace cradle {

// Where an English word may break at a line's end: the byte offsets into
// `word` after which a line may end, in order. After one of the word's own
// hyphens ("progestogen-|only") the line ends with it; elsewhere a hyphen is
// drawn, at the points the en-US patterns libhyphen reads give. Punctuation
// around the word (a quote, a comma, a chevron) is no part of it. None for a
// word of anything but ASCII letters and hyphens; none from the patterns for
// a part too short to break, or when the patterns file cannot be read: the
// word is then broken between characters as a last resort.
std::vector<std::size_t> hyphen_points(std::string_view word);

// The patterns file read, where the build put it (the system's on Debian,
// the page's own files in the web build).
const char* hyphen_patterns_file();

} // namespace cradle
