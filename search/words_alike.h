#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "search/words.h"

namespace cradle {

// Ways of saying one thing that search takes for each other: British and
// American spellings (labour, labor), and the words readers use beside the
// pages' own (c-section, caesarean). One row a line of the table's text,
// its sayings between commas; a saying may be several words ("baby blues").
class WordsAlike {
public:
    // One saying, as its words fold.
    using Saying = std::vector<FoldedWord>;

    // A row's saying that stands at `at` in a query's words, the longest
    // when several do: which row, and how many words it takes.
    struct Match {
        std::size_t row = 0;
        std::size_t length = 0;
    };

    // A row is added as it is given; the loader has checked the table.
    void add_row(std::vector<Saying> row);

    std::optional<Match> match_at(const std::vector<FoldedWord>& words, std::size_t at) const;
    const std::vector<Saying>& row(std::size_t k) const { return rows_[k]; }
    std::size_t size() const { return rows_.size(); }

private:
    std::vector<std::vector<Saying>> rows_;
};

// Something wrong with a line of the table; `line` counts from 0.
struct WordsAlikeProblem {
    int line = 0;
    std::string message;
};

// Reads the table: a row is two or more sayings between commas; blank lines
// and lines starting with '#' are skipped. A row that is broken (a saying
// alone, an empty saying, one without letters, one twice, a word search
// leaves out) or that contradicts another (a saying already in an earlier
// row) is left out and reported in `problems`.
WordsAlike read_words_alike(std::string_view text, std::vector<WordsAlikeProblem>& problems);

// Two sayings are the same one when their words have the same stems.
bool same_saying(const WordsAlike::Saying& a, const WordsAlike::Saying& b);

} // namespace cradle
