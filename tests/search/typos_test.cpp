// The rule for a typo: how many edits a word's length allows, what counts as
// one edit, and that a corrected match ranks below an exact one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "search/page_index.h"
#include "search/typos.h"

namespace cradle {
namespace {

TEST(Typos, LongerWordsAllowMoreEdits) {
    struct Case {
        const char* word;
        std::size_t edits;
    };
    const Case cases[] = {
        {"feed", 0},          {"feeds", 1},       {"contract", 1}, {"contracts", 2},
        {"breastfeeding", 2}, {"caf\xC3\xA9", 0}, {"", 0},         {"ab", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        EXPECT_EQ(edits_allowed(c.word), c.edits);
    }
}

TEST(Typos, AnEditIsALetterInOutChangedOrTwoSwapped) {
    struct Case {
        const char* a;
        const char* b;
        std::size_t edits; // or more than 2
    };
    const Case cases[] = {
        {"contractions", "contractions", 0},
        {"contractoins", "contractions", 1},  // two side by side swapped
        {"contractons", "contractions", 1},   // one left out
        {"contracttions", "contractions", 1}, // one put in
        {"contrastions", "contractions", 1},  // one changed
        {"cnotractoins", "contractions", 2},  // two swaps
        {"ocntractoins", "contractions", 2},
        {"cnotarctoins", "contractions", 3},
        {"abc", "cba", 2}, // a swap is of neighbours only
        {"feeds", "", 3},
        {"sleep", "sheep", 1},
        {"sleep", "sleepy", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " to " + c.b);
        EXPECT_EQ(edits_between(c.a, c.b, 2), std::min<std::size_t>(c.edits, 3));
        EXPECT_EQ(edits_between(c.b, c.a, 2), std::min<std::size_t>(c.edits, 3)) << "both ways";
        EXPECT_EQ(within_edits(c.a, c.b, 1), c.edits <= 1);
    }
}

// At the 4/5 and 8/9 letter boundaries: a word one short of the length has
// one edit fewer.
TEST(Typos, TheBoundariesOfLengthHoldInSearch) {
    const std::vector<IndexedPage> pages = {
        {"Page",
         {{"Part", "Sleep on your side. Look at the contract. A breakfast of bread and eggs."}}},
    };
    const PageIndex index(pages);
    struct Case {
        const char* query;
        bool found;
    };
    const Case cases[] = {
        {"slep", false},      // 4 letters: no edit
        {"sleap", true},      // 5 letters: one
        {"slaap", false},     // 5 letters, two edits
        {"contrcat", true},   // 8 letters: one, a swap
        {"cnotrcat", false},  // 8 letters, two
        {"braekfsat", true},  // 9 letters: two
        {"braekfsta", false}, // 9 letters, three
        {"bred", false},      // the pages have "bread"; 4 letters still
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.query);
        EXPECT_EQ(!index.search(c.query).empty(), c.found);
    }
}

TEST(Typos, ACorrectedMatchRanksBelowAnExactOneAndIsSaidOnlyWhenAllAre) {
    // The page with the correction scores higher (its title), yet comes
    // second: "pillo" starts "pillow" as typed, and is a typo of "pills".
    const std::vector<IndexedPage> pages = {
        {"Pills", {{"Pills", "Pills and more pills, pills with water."}}},
        {"Sleep", {{"Bed", "A pillow by the window."}}},
    };
    const PageIndex index(pages);
    const PageIndex::Found both = index.find("pillo");
    ASSERT_EQ(both.hits.size(), 2u);
    EXPECT_EQ(both.hits[0].page, 1u);
    EXPECT_FALSE(both.hits[0].corrected);
    EXPECT_EQ(both.hits[1].page, 0u);
    EXPECT_TRUE(both.hits[1].corrected);
    EXPECT_GT(both.hits[1].score, both.hits[0].score) << "ranked by being exact first";
    EXPECT_TRUE(both.corrected_query.empty()) << "something was found as typed";

    // Nothing as typed: what "pills" finds, said.
    const PageIndex::Found only = index.find("pilsl");
    EXPECT_EQ(only.corrected_query, "pills");
    ASSERT_EQ(only.hits.size(), index.search("pills").size());
    for (const PageIndex::Hit& h : only.hits) EXPECT_TRUE(h.corrected);
}

} // namespace
} // namespace cradle
