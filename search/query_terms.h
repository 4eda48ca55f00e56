#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "search/words_alike.h"

namespace cradle {

// One thing a query asks for: a word as typed, or a saying of the table of
// words alike as typed ("baby blues"), and the other sayings of its row.
struct QueryTerm {
    // The typed words; several only when they are one saying of the table.
    WordsAlike::Saying typed;
    // The term as the reader wrote it, for "Showing results for".
    std::string text;
    // The other sayings of the typed one's row, matched whole.
    std::vector<WordsAlike::Saying> alike;
};

// Longer queries are cut to their first this many terms.
constexpr std::size_t most_query_terms = 16;

// The terms of a query: its words folded, each once, the longest saying of
// `alike` at each place taken as one term, and the words search leaves out
// (stop_words.h) left out.
std::vector<QueryTerm> query_terms(std::string_view query, const WordsAlike& alike);

} // namespace cradle
