#include "search/page_index.h"

#include <algorithm>
#include <bit>
#include <unordered_map>

#include "search/stemmer.h"

namespace cradle {

PageIndex::PageIndex(std::vector<IndexedPage> pages, WordsAlike alike)
    : pages_(std::move(pages)), alike_(std::move(alike)) {
    std::unordered_map<std::string, std::uint32_t> seen; // plain form -> index in words_
    for (std::uint32_t p = 0; p < pages_.size(); ++p) {
        first_section_.push_back(static_cast<std::uint32_t>(section_total_));
        const IndexedPage& page = pages_[p];
        section_total_ += page.sections.size();
        add_text(seen, page.title, p, 0, Field::title);
        for (std::uint32_t s = 0; s < page.sections.size(); ++s) {
            add_text(seen, page.sections[s].heading, p, s, Field::heading);
            add_text(seen, page.sections[s].text, p, s, Field::body);
        }
    }
    // Each word's postings are sorted as they were added: page, then part.
    std::sort(words_.begin(), words_.end(),
              [](const Word& a, const Word& b) { return a.plain < b.plain; });
    by_stem_.resize(words_.size());
    for (std::uint32_t w = 0; w < words_.size(); ++w) by_stem_[w] = w;
    std::sort(by_stem_.begin(), by_stem_.end(),
              [&](std::uint32_t a, std::uint32_t b) { return words_[a].stem < words_[b].stem; });
}

void PageIndex::add_text(std::unordered_map<std::string, std::uint32_t>& seen,
                         std::string_view text, std::uint32_t page, std::uint32_t section,
                         Field field) {
    for (FoldedWord& w : split_words(text, false)) {
        auto [it, is_new] = seen.try_emplace(w.plain, static_cast<std::uint32_t>(words_.size()));
        if (is_new) {
            std::string stem = english_stem(w.plain);
            words_.push_back({std::move(w.plain), std::move(stem), {}});
        }
        std::vector<Posting>& postings = words_[it->second].postings;
        if (!postings.empty() && postings.back().page == page &&
            postings.back().section == section && postings.back().field == field)
            ++postings.back().count;
        else
            postings.push_back({page, section, field, 1});
    }
}

std::uint32_t PageIndex::word_id(std::string_view plain) const {
    auto it = std::lower_bound(words_.begin(), words_.end(), plain,
                               [](const Word& w, std::string_view key) { return w.plain < key; });
    if (it == words_.end() || it->plain != plain) return static_cast<std::uint32_t>(words_.size());
    return static_cast<std::uint32_t>(it - words_.begin());
}

std::vector<std::uint32_t> PageIndex::words_started(const FoldedWord& query) const {
    std::vector<std::uint32_t> found;
    auto plain =
        std::lower_bound(words_.begin(), words_.end(), query.plain,
                         [](const Word& w, const std::string& key) { return w.plain < key; });
    for (; plain != words_.end() && plain->plain.starts_with(query.plain); ++plain)
        found.push_back(static_cast<std::uint32_t>(plain - words_.begin()));
    auto stem = std::lower_bound(
        by_stem_.begin(), by_stem_.end(), query.stem,
        [&](std::uint32_t w, const std::string& key) { return words_[w].stem < key; });
    for (; stem != by_stem_.end() && words_[*stem].stem.starts_with(query.stem); ++stem)
        found.push_back(*stem);
    std::sort(found.begin(), found.end());
    found.erase(std::unique(found.begin(), found.end()), found.end());
    return found;
}

std::vector<std::uint32_t> PageIndex::words_equal(const FoldedWord& query) const {
    std::vector<std::uint32_t> found;
    if (const std::uint32_t w = word_id(query.plain); w < words_.size()) found.push_back(w);
    auto stem = std::lower_bound(
        by_stem_.begin(), by_stem_.end(), query.stem,
        [&](std::uint32_t w, const std::string& key) { return words_[w].stem < key; });
    for (; stem != by_stem_.end() && words_[*stem].stem == query.stem; ++stem)
        found.push_back(*stem);
    std::sort(found.begin(), found.end());
    found.erase(std::unique(found.begin(), found.end()), found.end());
    return found;
}

PageIndex::Found PageIndex::find(std::string_view query) const {
    Found found;
    const std::vector<QueryTerm> terms = query_terms(query, alike_);
    if (terms.empty()) return found;
    const std::size_t page_count = pages_.size();
    std::vector<std::uint32_t> page_mask(page_count, 0);
    std::vector<std::uint32_t> exact_mask(page_count, 0);
    std::vector<int> page_score(page_count, 0);
    std::vector<std::uint32_t> heading_mask(section_total_, 0);
    std::vector<std::uint32_t> body_mask(section_total_, 0);
    // Per page, for this term: the best place and count, as written and
    // through corrections.
    std::vector<int> best(page_count), best_corrected(page_count);
    std::vector<int> count(page_count), count_corrected(page_count);
    std::vector<std::string> corrections(terms.size());
    for (std::size_t q = 0; q < terms.size(); ++q) {
        const std::uint32_t bit = 1u << q;
        std::fill(best.begin(), best.end(), -1);
        std::fill(best_corrected.begin(), best_corrected.end(), -1);
        std::fill(count.begin(), count.end(), 0);
        std::fill(count_corrected.begin(), count_corrected.end(), 0);
        const TermFinds finds = term_finds(terms[q], found.words);
        corrections[q] = finds.correction;
        for (const auto& [p, corrected] : finds.postings) {
            const std::size_t section = first_section_[p->page] + p->section;
            int score = body_score;
            if (p->field == Field::title) {
                score = title_score;
            } else if (p->field == Field::heading) {
                score = heading_score;
                heading_mask[section] |= bit;
            } else {
                (corrected ? count_corrected : count)[p->page] += static_cast<int>(p->count);
                body_mask[section] |= bit;
            }
            int& place = (corrected ? best_corrected : best)[p->page];
            place = std::max(place, score);
        }
        for (std::size_t p = 0; p < page_count; ++p) {
            if (best[p] >= 0) {
                exact_mask[p] |= bit;
                page_score[p] += best[p] + std::min(count[p], most_counted);
            } else if (best_corrected[p] >= 0) {
                page_score[p] += best_corrected[p] + std::min(count_corrected[p], most_counted);
            } else {
                continue;
            }
            page_mask[p] |= bit;
        }
    }
    const std::uint32_t all = terms.size() == 32 ? ~0u : (1u << terms.size()) - 1;
    for (std::size_t p = 0; p < page_count; ++p) {
        if (page_mask[p] != all) continue;
        Hit hit{p, 0, page_score[p], exact_mask[p] != all};
        int best_part = 0;
        for (std::size_t s = 0; s < pages_[p].sections.size(); ++s) {
            const std::size_t at = first_section_[p] + s;
            const int part = 2 * std::popcount(heading_mask[at]) + std::popcount(body_mask[at]);
            if (part > best_part) {
                best_part = part;
                hit.section = s;
            }
        }
        found.hits.push_back(hit);
    }
    std::stable_sort(found.hits.begin(), found.hits.end(), [](const Hit& a, const Hit& b) {
        if (a.corrected != b.corrected) return !a.corrected;
        return a.score > b.score;
    });
    std::sort(found.words.begin(), found.words.end());
    found.words.erase(std::unique(found.words.begin(), found.words.end()), found.words.end());
    const bool all_corrected = !found.hits.empty() && found.hits.front().corrected;
    if (all_corrected) {
        for (std::size_t q = 0; q < terms.size(); ++q) {
            if (!found.corrected_query.empty()) found.corrected_query += ' ';
            found.corrected_query += corrections[q].empty() ? terms[q].text : corrections[q];
        }
    }
    return found;
}

} // namespace cradle
