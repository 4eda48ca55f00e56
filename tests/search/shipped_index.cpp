#include "tests/search/shipped_index.h"

#include <gtest/gtest.h>

#include "search/words_alike.h"

namespace cradle::testing {

ShippedIndex::ShippedIndex() {
    std::vector<IndexedPage> pages;
    for (const PageText& p : app->runtime().pages().all()) {
        IndexedPage& page = pages.emplace_back();
        page.title = p.title;
        for (const PageSection& s : p.sections) page.sections.push_back({s.heading, s.text});
        ids.push_back(p.id);
    }
    std::vector<WordsAlikeProblem> problems;
    WordsAlike alike = read_words_alike(words_alike(), problems);
    EXPECT_TRUE(problems.empty()) << problems.front().message;
    EXPECT_GT(alike.size(), 10u) << "the shipped table was read";
    index = std::make_unique<PageIndex>(std::move(pages), std::move(alike));
}

std::string ShippedIndex::words_alike() const {
    for (const ComponentDescription& c : app->runtime().description().components)
        for (const ValueSetting& v : c.values)
            if (c.id == "Search" && v.field->name == "words_alike") return v.text;
    ADD_FAILURE() << "the Search component has no words_alike";
    return {};
}

std::string ShippedIndex::first_page(std::string_view query) const {
    const std::vector<PageIndex::Hit> hits = index->search(query);
    return hits.empty() ? std::string() : ids[hits.front().page];
}

std::string ShippedIndex::first_heading(std::string_view query) const {
    const std::vector<PageIndex::Hit> hits = index->search(query);
    if (hits.empty()) return {};
    const IndexedPage& page = index->pages()[hits.front().page];
    return page.sections[hits.front().section].heading;
}

} // namespace cradle::testing
