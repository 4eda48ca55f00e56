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
    // `plain` with a simple English plural made singular ("babies" -> "baby").
    std::string stem;
    std::size_t begin = 0; // bytes into the text
    std::size_t end = 0;
};

// The words of UTF-8 text: runs of letters and digits, with an apostrophe
// inside a word kept in it ("baby's", "don't"). Anything else separates.
std::vector<FoldedWord> split_words(std::string_view text);

// One word folded for matching: case and accents.
std::string fold_letters(std::string_view word);

// A folded word's singular: -ies to -y (babies), -sses/-xes/-zes/-ches/-shes
// lose -es (glasses, boxes), any other -es or -s loses the -s (stages,
// feeds); never a word ending in -ss, -us or -is (glass, virus, this), nor
// one of three letters or fewer (gas, yes).
std::string fold_plural(std::string_view plain);

// Whether a word of a query finds a word of a text: either folded form of
// the query's word starts the same form of the text's ("contr" finds
// "contractions"; "babie", half typed, finds "babies").
bool finds(const FoldedWord& query, const FoldedWord& word);

} // namespace cradle
