#pragma once

#include <cstddef>
#include <string_view>

namespace cradle {

// How many edits a folded query word may be from a page's word and still be
// taken for it: none under 5 letters (too many short words lie one edit
// apart), one from 5 letters, two from 9. Only words in ASCII letters are
// corrected; the counts are letters, which there are bytes.
std::size_t edits_allowed(std::string_view plain);

// Whether `a` becomes `b` in at most `most` edits: a letter put in, left out
// or changed, or two side by side swapped ("contractoins" is one from
// "contractions").
bool within_edits(std::string_view a, std::string_view b, std::size_t most);

// How many such edits make `a` into `b`, or `most` + 1 when more would.
std::size_t edits_between(std::string_view a, std::string_view b, std::size_t most);

} // namespace cradle
