#include "search/page_index.h"

#include <algorithm>
#include <bit>
#include <unordered_map>

namespace cradle {

namespace {

// How long a snippet runs, in bytes of the page's text, and how many words
// before the first one found it may start.
constexpr std::size_t snippet_bytes = 160;
constexpr std::size_t words_before = 5;

std::vector<FoldedWord> query_words(std::string_view query) {
    std::vector<FoldedWord> words;
    for (FoldedWord& w : split_words(query)) {
        const bool again = std::any_of(words.begin(), words.end(), [&](const FoldedWord& seen) {
            return seen.plain == w.plain;
        });
        if (!again) words.push_back(std::move(w));
        if (words.size() == PageIndex::most_query_words) break;
    }
    return words;
}

bool is_ascii_punctuation(char c) {
    return (c >= '!' && c <= '/') || (c >= ':' && c <= '@') || (c >= '[' && c <= '`') ||
           (c >= '{' && c <= '~');
}

// The page's own words as Markdown shows them, line breaks as spaces.
void append_escaped(std::string& out, std::string_view text) {
    for (char c : text) {
        if (c == '\n' || c == '\r' || c == '\t') {
            out += ' ';
            continue;
        }
        if (is_ascii_punctuation(c)) out += '\\';
        out += c;
    }
}

} // namespace

PageIndex::PageIndex(std::vector<IndexedPage> pages) : pages_(std::move(pages)) {
    std::unordered_map<std::string, std::uint32_t> seen;
    std::vector<Word> words;
    const auto add_text = [&](std::string_view text, std::uint32_t page, std::uint32_t section,
                              Field field) {
        for (FoldedWord& w : split_words(text)) {
            auto [it, is_new] = seen.emplace(w.plain, static_cast<std::uint32_t>(words.size()));
            if (is_new) words.push_back({std::move(w.plain), std::move(w.stem), {}});
            std::vector<Posting>& postings = words[it->second].postings;
            if (!postings.empty() && postings.back().page == page &&
                postings.back().section == section && postings.back().field == field)
                ++postings.back().count;
            else
                postings.push_back({page, section, field, 1});
        }
    };
    for (std::uint32_t p = 0; p < pages_.size(); ++p) {
        first_section_.push_back(static_cast<std::uint32_t>(section_total_));
        const IndexedPage& page = pages_[p];
        section_total_ += page.sections.size();
        add_text(page.title, p, 0, Field::title);
        for (std::uint32_t s = 0; s < page.sections.size(); ++s) {
            add_text(page.sections[s].heading, p, s, Field::heading);
            add_text(page.sections[s].text, p, s, Field::body);
        }
    }
    std::sort(words.begin(), words.end(),
              [](const Word& a, const Word& b) { return a.plain < b.plain; });
    words_ = std::move(words);
    by_stem_.resize(words_.size());
    for (std::uint32_t w = 0; w < words_.size(); ++w) by_stem_[w] = w;
    std::sort(by_stem_.begin(), by_stem_.end(),
              [&](std::uint32_t a, std::uint32_t b) { return words_[a].stem < words_[b].stem; });
}

std::vector<std::uint32_t> PageIndex::words_found(const FoldedWord& query) const {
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

std::vector<PageIndex::Hit> PageIndex::search(std::string_view query) const {
    const std::vector<FoldedWord> words = query_words(query);
    if (words.empty()) return {};
    const std::size_t page_count = pages_.size();
    std::vector<std::uint32_t> page_mask(page_count, 0);
    std::vector<int> page_score(page_count, 0);
    std::vector<std::uint32_t> heading_mask(section_total_, 0);
    std::vector<std::uint32_t> body_mask(section_total_, 0);
    std::vector<int> best(page_count);
    std::vector<int> count(page_count);
    for (std::size_t q = 0; q < words.size(); ++q) {
        const std::uint32_t bit = 1u << q;
        std::fill(best.begin(), best.end(), -1);
        std::fill(count.begin(), count.end(), 0);
        for (std::uint32_t w : words_found(words[q])) {
            for (const Posting& p : words_[w].postings) {
                const std::size_t section = first_section_[p.page] + p.section;
                int score = body_score;
                if (p.field == Field::title) {
                    score = title_score;
                } else if (p.field == Field::heading) {
                    score = heading_score;
                    heading_mask[section] |= bit;
                } else {
                    count[p.page] += static_cast<int>(p.count);
                    body_mask[section] |= bit;
                }
                best[p.page] = std::max(best[p.page], score);
            }
        }
        for (std::size_t p = 0; p < page_count; ++p) {
            if (best[p] < 0) continue;
            page_mask[p] |= bit;
            page_score[p] += best[p] + std::min(count[p], most_counted);
        }
    }
    const std::uint32_t all = words.size() == 32 ? ~0u : (1u << words.size()) - 1;
    std::vector<Hit> hits;
    for (std::size_t p = 0; p < page_count; ++p) {
        if (page_mask[p] != all) continue;
        Hit hit{p, 0, page_score[p]};
        int best_part = 0;
        for (std::size_t s = 0; s < pages_[p].sections.size(); ++s) {
            const std::size_t at = first_section_[p] + s;
            const int part = 2 * std::popcount(heading_mask[at]) + std::popcount(body_mask[at]);
            if (part > best_part) {
                best_part = part;
                hit.section = s;
            }
        }
        hits.push_back(hit);
    }
    std::stable_sort(hits.begin(), hits.end(),
                     [](const Hit& a, const Hit& b) { return a.score > b.score; });
    return hits;
}

std::string PageIndex::snippet(const Hit& hit, std::string_view query) const {
    const IndexedPage& page = pages_[hit.page];
    if (hit.section >= page.sections.size()) return {};
    const std::string& text = page.sections[hit.section].text;
    const std::vector<FoldedWord> words = split_words(text);
    if (words.empty()) return {};
    const std::vector<FoldedWord> asked = query_words(query);
    const auto is_found = [&](const FoldedWord& w) {
        return std::any_of(asked.begin(), asked.end(),
                           [&](const FoldedWord& q) { return finds(q, w); });
    };
    std::size_t first = 0;
    while (first < words.size() && !is_found(words[first])) ++first;
    if (first == words.size()) first = 0;

    // A few words before the first found, but not across a block's end.
    std::size_t from = first > words_before ? first - words_before : 0;
    const std::size_t block_start = text.rfind('\n', words[first].begin);
    if (block_start != std::string::npos) {
        while (from < first && words[from].begin < block_start) ++from;
    }
    std::size_t to = first;
    while (to + 1 < words.size() && words[to + 1].end - words[from].begin <= snippet_bytes) ++to;
    // What ends the last word, a full stop or a bracket, goes with it.
    std::size_t end = words[to].end;
    while (end < text.size() && text[end] != ' ' && text[end] != '\n') {
        if (to + 1 < words.size() && end >= words[to + 1].begin) break;
        ++end;
    }

    std::string out;
    const std::size_t start = words[from].begin;
    if (start > 0 && text[start - 1] != '\n') out += "\xE2\x80\xA6 ";
    std::size_t at = start;
    for (std::size_t k = from; k <= to; ++k) {
        const FoldedWord& w = words[k];
        append_escaped(out, std::string_view(text).substr(at, w.begin - at));
        const std::string_view word = std::string_view(text).substr(w.begin, w.end - w.begin);
        if (is_found(w)) {
            out += "**";
            append_escaped(out, word);
            out += "**";
        } else {
            append_escaped(out, word);
        }
        at = w.end;
    }
    append_escaped(out, std::string_view(text).substr(at, end - at));
    // Cut inside a block, not at its end.
    if (end < text.size() && text[end] != '\n') out += " \xE2\x80\xA6";
    return out;
}

} // namespace cradle
