#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "search/query_terms.h"
#include "search/words.h"
#include "search/words_alike.h"

namespace cradle {

// A page as the index reads it: its title and its parts, each a heading and
// the plain text under it.
struct IndexedPage {
    struct Section {
        std::string heading;
        std::string text;
    };
    std::string title;
    std::vector<Section> sections;
};

// Every word of a set of pages, made once, and the pages a query finds.
//
// A query is split into terms (query_terms.h). A typed word finds the words
// it starts, folded (see words.h), and so do the other sayings of its row in
// the table of words alike; a saying of several words finds its words whole,
// in one part of a page. A typed word of 5 letters or more that neither the
// pages nor the table have also finds what the closest word of the pages a
// typo or two away (typos.h) would find. A page is found only when every term finds something in
// it. Each term scores a page by where the best of what it finds stands, the
// title over a heading over the text (`title_score`, `heading_score`,
// `body_score`), plus one for each time it is found in the page's text, up
// to `most_counted`. Pages every term finds as written come first, best
// first, then those some term finds only through a correction; pages that
// score the same keep the order they were given in.
class PageIndex {
public:
    static constexpr int title_score = 300;
    static constexpr int heading_score = 200;
    static constexpr int body_score = 100;
    static constexpr int most_counted = 50;

    // One page found: the part to show is the one where most of the query's
    // terms stand, headings counting twice; the first such part in a tie.
    struct Hit {
        std::size_t page = 0;
        std::size_t section = 0;
        int score = 0;
        // Some term finds this page only through a corrected word.
        bool corrected = false;
    };

    // What a query finds.
    struct Found {
        std::vector<Hit> hits;
        // When every hit comes through corrected words: the query with each
        // corrected word as the pages have it ("contractions"); else empty.
        std::string corrected_query;
        // Every word of the pages the query found, for the snippets' bold.
        std::vector<std::uint32_t> words;
    };

    explicit PageIndex(std::vector<IndexedPage> pages, WordsAlike alike = {});

    Found find(std::string_view query) const;
    std::vector<Hit> search(std::string_view query) const { return find(query).hits; }

    // A few lines of the hit's part around the first place the query finds,
    // as Markdown: the page's words escaped, those the query finds in bold,
    // "…" where the text was cut.
    std::string snippet(const Hit& hit, const Found& found) const;
    std::string snippet(const Hit& hit, std::string_view query) const {
        return snippet(hit, find(query));
    }

    const std::vector<IndexedPage>& pages() const { return pages_; }
    std::size_t word_count() const { return words_.size(); }

private:
    enum class Field : std::uint8_t { title, heading, body };
    struct Posting {
        std::uint32_t page = 0;
        std::uint32_t section = 0;
        Field field = Field::body;
        std::uint32_t count = 0;
    };
    // One distinct word of the pages, by its plain form.
    struct Word {
        std::string plain;
        std::string stem;
        std::vector<Posting> postings;
    };
    // What one term finds: postings, each found as written or corrected.
    struct TermFinds {
        std::vector<std::pair<const Posting*, bool>> postings; // (posting, corrected)
        std::string correction; // the best corrected word, when one was needed
    };

    void add_text(std::unordered_map<std::string, std::uint32_t>& seen, std::string_view text,
                  std::uint32_t page, std::uint32_t section, Field field);
    // The words `query` starts (either form), each once.
    std::vector<std::uint32_t> words_started(const FoldedWord& query) const;
    // The words that are `query` (either form).
    std::vector<std::uint32_t> words_equal(const FoldedWord& query) const;
    // The words a few edits from a word that is none of the pages'; the
    // closest, most used first.
    std::vector<std::uint32_t> corrections(const FoldedWord& query) const;
    // A saying's words found whole, all in one part of a page.
    void add_saying(const WordsAlike::Saying& saying, bool corrected, TermFinds& finds,
                    std::vector<std::uint32_t>& used) const;
    TermFinds term_finds(const QueryTerm& term, std::vector<std::uint32_t>& used) const;
    std::uint32_t word_id(std::string_view plain) const; // words_.size() when none

    std::vector<IndexedPage> pages_;
    WordsAlike alike_;
    std::vector<Word> words_; // sorted by plain form
    // Every word's index, sorted by its stem.
    std::vector<std::uint32_t> by_stem_;
    // Where each page's parts begin in a list of all of them.
    std::vector<std::uint32_t> first_section_;
    std::size_t section_total_ = 0;
};

} // namespace cradle
