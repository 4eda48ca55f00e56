#include <algorithm>

#include "search/page_index.h"
#include "search/typos.h"

// What one term of a query finds in the index: the words it starts, the
// sayings alike, and the corrections of a word the pages do not have.

namespace cradle {

namespace {

std::uint32_t posting_total(const auto& postings) {
    std::uint32_t total = 0;
    for (const auto& p : postings) total += p.count;
    return total;
}

} // namespace

std::vector<std::uint32_t> PageIndex::corrections(const FoldedWord& query) const {
    const std::size_t most = edits_allowed(query.plain);
    std::vector<std::pair<std::size_t, std::uint32_t>> close; // (edits, word)
    if (most == 0) return {};
    for (std::uint32_t w = 0; w < words_.size(); ++w) {
        const std::size_t edits = edits_between(query.plain, words_[w].plain, most);
        if (edits <= most) close.emplace_back(edits, w);
    }
    std::stable_sort(close.begin(), close.end(), [&](const auto& a, const auto& b) {
        if (a.first != b.first) return a.first < b.first;
        return posting_total(words_[a.second].postings) > posting_total(words_[b.second].postings);
    });
    std::vector<std::uint32_t> found;
    for (const auto& c : close) found.push_back(c.second);
    return found;
}

void PageIndex::add_saying(const WordsAlike::Saying& saying, bool corrected, TermFinds& finds,
                           std::vector<std::uint32_t>& used) const {
    std::vector<std::vector<std::uint32_t>> each; // the words found for each of the saying's
    for (const FoldedWord& word : saying) {
        each.push_back(words_equal(word));
        if (each.back().empty()) return;
    }
    // The parts of pages every word of the saying stands in.
    const auto parts_of = [&](const std::vector<std::uint32_t>& ids) {
        std::vector<std::uint32_t> parts;
        for (std::uint32_t w : ids)
            for (const Posting& p : words_[w].postings)
                parts.push_back(first_section_[p.page] + p.section);
        std::sort(parts.begin(), parts.end());
        parts.erase(std::unique(parts.begin(), parts.end()), parts.end());
        return parts;
    };
    std::vector<std::uint32_t> shared = parts_of(each[0]);
    for (std::size_t k = 1; k < each.size(); ++k) {
        const std::vector<std::uint32_t> parts = parts_of(each[k]);
        std::vector<std::uint32_t> both;
        std::set_intersection(shared.begin(), shared.end(), parts.begin(), parts.end(),
                              std::back_inserter(both));
        shared = std::move(both);
    }
    for (const std::vector<std::uint32_t>& ids : each) {
        for (std::uint32_t w : ids) {
            bool any = false;
            for (const Posting& p : words_[w].postings) {
                if (!std::binary_search(shared.begin(), shared.end(),
                                        first_section_[p.page] + p.section))
                    continue;
                finds.postings.emplace_back(&p, corrected);
                any = true;
            }
            if (any) used.push_back(w);
        }
    }
}

PageIndex::TermFinds PageIndex::term_finds(const QueryTerm& term,
                                           std::vector<std::uint32_t>& used) const {
    TermFinds finds;
    // A word is found as it starts words, typed or from the table; a saying
    // of several words, whole and in one part of a page.
    const auto add = [&](const WordsAlike::Saying& saying, bool corrected) {
        if (saying.size() != 1) {
            add_saying(saying, corrected, finds, used);
            return;
        }
        for (std::uint32_t w : words_started(saying[0])) {
            used.push_back(w);
            for (const Posting& p : words_[w].postings) finds.postings.emplace_back(&p, corrected);
        }
    };
    add(term.typed, false);
    for (const WordsAlike::Saying& saying : term.alike) add(saying, false);
    // A word the pages or the table have is what the reader meant, however
    // rare; one neither has may be a typo, and is found as the closest word
    // of the pages would be.
    if (term.typed.size() != 1 || !term.alike.empty() || !words_equal(term.typed[0]).empty())
        return finds;
    const std::vector<std::uint32_t> close = corrections(term.typed[0]);
    if (close.empty()) return finds;
    const std::string& best = words_[close.front()].plain;
    if (finds.postings.empty()) finds.correction = best;
    // Found as the word typed right would be, with its row of the table.
    for (const QueryTerm& right : query_terms(best, alike_)) {
        add(right.typed, true);
        for (const WordsAlike::Saying& saying : right.alike) add(saying, true);
    }
    return finds;
}

} // namespace cradle
