#include "search/stop_words.h"

#include <algorithm>
#include <array>

namespace cradle {

namespace {

// Sorted on first use, for a binary search. Words that ask something a
// page answers ("when", "how") are here too: the page's own words for it are
// what count.
constexpr std::array<std::string_view, 69> stop_words = {
    "a",    "about", "an",    "and",  "are",   "as",    "at",    "be",     "but",   "by",
    "can",  "do",    "does",  "for",  "from",  "had",   "has",   "have",   "he",    "her",
    "his",  "how",   "i",     "if",   "in",    "into",  "is",    "it",     "its",   "me",
    "my",   "not",   "of",    "on",   "or",    "our",   "she",   "should", "so",    "than",
    "that", "the",   "their", "them", "then",  "there", "these", "they",   "this",  "those",
    "to",   "too",   "us",    "was",  "we",    "were",  "what",  "when",   "where", "which",
    "who",  "why",   "will",  "with", "would", "you",   "your",  "am",     "been",
};

} // namespace

bool is_stop_word(std::string_view plain) {
    static const auto sorted = [] {
        std::array<std::string_view, stop_words.size()> words = stop_words;
        std::sort(words.begin(), words.end());
        return words;
    }();
    return std::binary_search(sorted.begin(), sorted.end(), plain);
}

} // namespace cradle
