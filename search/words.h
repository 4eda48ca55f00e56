#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace cradle {

// A word of a text as search matches it, and where it stands in the text.
struct FoldedWord {
    // Lower case, accents taken off ("Café" -> "cafe"), apostrophes left out.
    std::string plain;
    // `plain`'s English stem ("babies" -> "babi", "vomited" -> "vomit").
    std::string stem;
    std::size_t begin = 0; // bytes into the text
    std::size_t end = 0;
};

// The words of UTF-8 text: runs of letters and digits, with an apostrophe
// inside a word kept in it ("baby's", "don't"). Anything else separates.
// Without `stems`, each word's `stem` is left empty: stemming is most of
// the cost, and a caller that meets a word many times stems it once.
std::vector<FoldedWord> split_words(std::string_view text, bool stems = true);

// One word folded for matching: case and accents.
std::string fold_letters(std::string_view word);

// `text` as one word: folded, and its stem.
FoldedWord fold_word(std::string_view text);

// Whether a word of a query finds a word of a text: either folded form of
// the query's word starts the same form of the text's ("contr" finds
// "contractions"; "vomited" finds "vomiting", both "vomit").
bool finds(const FoldedWord& query, const FoldedWord& word);

} // namespace cradle
