#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "search/words.h"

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
// A query is split into words as the pages are; each word finds the words it
// starts, folded (see words.h), and a page is found only when every word of
// the query finds something in it. Each query word scores a page by where
// the best of what it finds stands, the title over a heading over the text
// (`title_score`, `heading_score`, `body_score`), plus one for each time it
// is found in the page's text, up to `most_counted`. The pages come best
// first; pages that score the same keep the order they were given in.
class PageIndex {
public:
    static constexpr int title_score = 300;
    static constexpr int heading_score = 200;
    static constexpr int body_score = 100;
    static constexpr int most_counted = 50;
    // Longer queries are cut to their first this many words.
    static constexpr std::size_t most_query_words = 16;

    // One page found: the part to show is the one where most of the query's
    // words stand, headings counting twice; the first such part in a tie.
    struct Hit {
        std::size_t page = 0;
        std::size_t section = 0;
        int score = 0;
    };

    explicit PageIndex(std::vector<IndexedPage> pages);

    std::vector<Hit> search(std::string_view query) const;

    // A few lines of the hit's part around the first place the query finds,
    // as Markdown: the page's words escaped, those the query finds in bold,
    // "…" where the text was cut.
    std::string snippet(const Hit& hit, std::string_view query) const;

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

    void add(std::string_view text, std::uint32_t page, std::uint32_t section, Field field);
    // The words `query` finds, each once.
    std::vector<std::uint32_t> words_found(const FoldedWord& query) const;

    std::vector<IndexedPage> pages_;
    std::vector<Word> words_; // sorted by plain form
    // Every word's index, sorted by its stem.
    std::vector<std::uint32_t> by_stem_;
    // Where each page's parts begin in a list of all of them.
    std::vector<std::uint32_t> first_section_;
    std::size_t section_total_ = 0;
};

} // namespace cradle
