// The index over the shipped pages finds what a reader looks for, ranks
// titles over headings over text, and quotes the page safely as Markdown.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "search/page_index.h"
#include "tests/support/app_harness.h"

namespace cradle {
namespace {

struct ShippedIndex {
    std::unique_ptr<testing::AppHarness> app = testing::AppHarness::shipped();
    std::vector<std::string> ids;
    std::unique_ptr<PageIndex> index;

    ShippedIndex() {
        std::vector<IndexedPage> pages;
        for (const PageText& p : app->runtime().pages().all()) {
            IndexedPage& page = pages.emplace_back();
            page.title = p.title;
            for (const PageSection& s : p.sections) page.sections.push_back({s.heading, s.text});
            ids.push_back(p.id);
        }
        index = std::make_unique<PageIndex>(std::move(pages));
    }
};

TEST(PageIndex, TheShippedPagesAnswerEachQueryWithTheRightPageAndHeadingFirst) {
    const ShippedIndex shipped;
    struct Case {
        const char* query;
        const char* page;
        const char* heading;
    };
    const Case cases[] = {
        {"cafe", "Guide_PregnancyDiet", "Caffeine"}, // the page writes "café"
        {"CAFÉ", "Guide_PregnancyDiet", "Caffeine"},
        {"pate", "Guide_PregnancyDiet", "Meat and p\xC3\xA2t\xC3\xA9"}, // "pâté"
        {"scans", "Guide_ParentalCare", "Scans"},                       // a plural
        {"contr", "Guide_BirthControl", "Birth control"}, // a prefix: control, contraception
        {"folic acid", "Guide_PregnancyPlanning", "Start taking folic acid"},
        {"  Folic   ACID ", "Guide_PregnancyPlanning", "Start taking folic acid"},
        // A heading on one page, only in the text of the others; the first
        // part that has it in its heading and its text ("feeds", one stem).
        {"feeding", "Guide_NewBorn", "Formula feeding"},
        {"week 20", "Week20_Text", "Week 20"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.query);
        const std::vector<PageIndex::Hit> hits = shipped.index->search(c.query);
        ASSERT_FALSE(hits.empty());
        EXPECT_EQ(shipped.ids[hits.front().page], c.page);
        const IndexedPage& page = shipped.index->pages()[hits.front().page];
        EXPECT_EQ(page.sections[hits.front().section].heading, c.heading);
    }
}

TEST(PageIndex, EveryWordOfAQueryMustBeFoundSoMoreWordsFindFewerPages) {
    const ShippedIndex shipped;
    const std::size_t folic = shipped.index->search("folic").size();
    const std::size_t both = shipped.index->search("folic acid").size();
    EXPECT_GT(folic, 0u);
    EXPECT_LE(both, folic);
    EXPECT_TRUE(shipped.index->search("xyzzy").empty());
    EXPECT_TRUE(shipped.index->search("folic xyzzy").empty());
    EXPECT_TRUE(shipped.index->search("").empty());
    EXPECT_TRUE(shipped.index->search(" ?! ").empty());
}

TEST(PageIndex, TitleOutranksHeadingOutranksTextAndTiesKeepThePagesOrder) {
    const std::vector<IndexedPage> pages = {
        {"Only text", {{"One", "A word about sleep, sleep and sleep again."}}},
        {"Heading", {{"Intro", "Nothing here."}, {"Sleep", "Rest well."}}},
        {"Sleep", {{"Sleep", "Once."}}},
        {"Another text", {{"Two", "Sleep, sleep and sleep again."}}},
    };
    const PageIndex index(pages);
    const std::vector<PageIndex::Hit> hits = index.search("sleep");
    ASSERT_EQ(hits.size(), 4u);
    EXPECT_EQ(hits[0].page, 2u);
    EXPECT_EQ(hits[1].page, 1u);
    EXPECT_EQ(hits[1].section, 1u) << "the part under the heading that matched";
    EXPECT_EQ(hits[2].page, 0u) << "the same score as page 3: the order given";
    EXPECT_EQ(hits[3].page, 3u);
}

TEST(PageIndex, ASnippetQuotesThePageEscapedWithTheFoundWordsInBold) {
    const std::vector<IndexedPage> pages = {
        {"Page",
         {{"Part",
           "First block.\nUse *one* <b>pillow</b> [link](x) and #2 pillows_here; "
           "a long tail of words follows that goes on and on so that the snippet has to "
           "stop somewhere well before the end of this rather long sentence about pillows."}}},
    };
    const PageIndex index(pages);
    const std::vector<PageIndex::Hit> hits = index.search("pillow");
    ASSERT_EQ(hits.size(), 1u);
    const std::string snippet = index.snippet(hits[0], "pillow");
    // From the start of the block the word is in, not across the line before.
    EXPECT_EQ(snippet.rfind("Use \\*one\\* \\<b\\>**pillow**\\<\\/b\\> \\[link\\]\\(x\\) and \\#2 "
                            "**pillows**\\_here\\;",
                            0),
              0u)
        << snippet;
    EXPECT_EQ(snippet.find("First block"), std::string::npos);
    EXPECT_TRUE(snippet.ends_with(" \xE2\x80\xA6")) << snippet;
    EXPECT_LT(snippet.size(), 260u);
}

} // namespace
} // namespace cradle
