#pragma once

#include <string>
#include <string_view>

namespace cradle {

// A folded English word's stem, by Snowball's English stemmer: "contractions",
// "contracting" and "contracted" all give "contract". A word of three
// letters or fewer, or one not in Latin letters, is its own stem.
std::string english_stem(std::string_view plain);

} // namespace cradle
