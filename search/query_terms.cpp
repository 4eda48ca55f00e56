#include "search/query_terms.h"

#include <algorithm>

#include "search/stop_words.h"

namespace cradle {

std::vector<QueryTerm> query_terms(std::string_view query, const WordsAlike& alike) {
    const std::vector<FoldedWord> words = split_words(query);
    std::vector<QueryTerm> terms;
    std::size_t at = 0;
    while (at < words.size() && terms.size() < most_query_terms) {
        QueryTerm term;
        std::size_t length = 1;
        if (const auto match = alike.match_at(words, at)) {
            length = match->length;
            const WordsAlike::Saying typed(words.begin() + static_cast<long>(at),
                                           words.begin() + static_cast<long>(at + length));
            for (const WordsAlike::Saying& saying : alike.row(match->row))
                if (!same_saying(saying, typed)) term.alike.push_back(saying);
        } else if (is_stop_word(words[at].plain)) {
            ++at;
            continue;
        }
        term.typed.assign(words.begin() + static_cast<long>(at),
                          words.begin() + static_cast<long>(at + length));
        const std::size_t begin = words[at].begin;
        term.text = std::string(query.substr(begin, words[at + length - 1].end - begin));
        at += length;
        const bool again = std::any_of(terms.begin(), terms.end(), [&](const QueryTerm& seen) {
            return same_saying(seen.typed, term.typed);
        });
        if (!again) terms.push_back(std::move(term));
    }
    return terms;
}

} // namespace cradle
