#pragma once

#include <string>

namespace cradle::testing {

struct Readability {
    double grade = 0; // Flesch-Kincaid grade level
    int words = 0;
    int sentences = 0;
};

// The Flesch-Kincaid grade of a Markdown page, read the way our editors'
// readability tool reads it: code, link targets, list markers and emphasis
// stripped; a heading or list item without a full stop is a sentence.
Readability measure_readability(const std::string& markdown);

} // namespace cradle::testing
