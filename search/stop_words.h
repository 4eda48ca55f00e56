#pragma once

#include <string_view>

namespace cradle {

// A folded English word too common to tell pages apart ("the", "and",
// "what"): search leaves it out of a query, so "what to eat" looks for "eat"
// and a query of such words alone finds nothing.
bool is_stop_word(std::string_view plain);

} // namespace cradle
