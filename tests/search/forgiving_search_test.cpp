// Search over the shipped pages forgives how a reader writes: British or
// American spelling, the words readers use for what the pages call otherwise,
// and a typo, while nonsense and words too common to mean anything still
// find nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/search/shipped_index.h"

namespace cradle {
namespace {

std::vector<std::size_t> pages_of(const std::vector<PageIndex::Hit>& hits) {
    std::vector<std::size_t> pages;
    for (const PageIndex::Hit& h : hits) pages.push_back(h.page);
    return pages;
}

TEST(ForgivingSearch, EachQueryFindsTheRightPageAndHeadingFirst) {
    const testing::ShippedIndex shipped;
    struct Case {
        const char* query;
        const char* page;
        const char* heading;
    };
    const Case cases[] = {
        // British and American spellings.
        {"labour", "Guide_ChildBirth", "Signs that labour is starting"},
        {"labor", "Guide_ChildBirth", "Signs that labour is starting"},
        {"anaemia", "Guide_Symptoms", "At any stage of pregnancy"},
        {"anemia", "Guide_Symptoms", "At any stage of pregnancy"},
        {"foetus", "Week10_Text", "Your baby this week"},
        {"cesarean", "Guide_ChildBirth", "Assisted birth and caesarean birth"},
        {"hemorrhoids", "Guide_Symptoms", "Third trimester (week 28 to the birth)"},
        {"diaper", "Guide_NewBorn", "Nappies and what is normal"},
        {"estrogen", "Guide_BirthControl", "Combined methods"},
        {"immunization", "Guide_ChildHealth", "Chickenpox"},
        // The words readers use.
        {"c-section", "Guide_ChildBirth", "Assisted birth and caesarean birth"},
        {"C section", "Guide_ChildBirth", "Assisted birth and caesarean birth"},
        {"piles", "Guide_Symptoms", "Third trimester (week 28 to the birth)"},
        {"baby blues", "Guide_ChildBirth", "Baby blues and depression"},
        {"postnatal depression", "Guide_ChildBirth", "Baby blues and depression"},
        {"menstruation", "MainPairPanelOne_Text", "Weeks start from your last period"},
        // Forms of a word, through its stem.
        {"vomited", "Guide_Symptoms", "Get help at once"},
        {"what to eat", "Guide_PregnancyDiet", "Eating well"}, // "what", "to" left out
        // Subjects readers look for, each in the page that covers it.
        {"colic", "Guide_NewBorn", "Colic"},
        {"teething", "Guide_BabyDevelopment", "Teething"},
        {"weaning", "Guide_BabyDevelopment", "Starting solid food"},
        {"starting solids", "Guide_BabyDevelopment", "Starting solid food"},
        {"sushi", "Guide_PregnancyDiet", "Sushi and other raw fish"},
        {"wine", "Guide_PregnancyDiet", "Alcohol"},
        {"cannabis", "Guide_TenTips", "Cannabis and other drugs"},
        {"vaccines", "Guide_ChildHealth", "Vaccinations"},
        // Typos.
        {"contractoins", "Guide_ChildBirth", "Signs that labour is starting"},
        {"contractons", "Guide_ChildBirth", "Signs that labour is starting"},
        {"heamorrhoids", "Guide_Symptoms", "Third trimester (week 28 to the birth)"},
        {"breastfeding", "Guide_BirthControl", "Breastfeeding and fertility"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.query);
        EXPECT_EQ(shipped.first_page(c.query), c.page);
        EXPECT_EQ(shipped.first_heading(c.query), c.heading);
    }
}

// Each way of writing a thing finds what the other does, in the same order:
// the reader is not punished for the spelling they learnt.
TEST(ForgivingSearch, EachSpellingFindsWhatTheOtherFinds) {
    const testing::ShippedIndex shipped;
    const std::pair<const char*, const char*> pairs[] = {
        {"labor", "labour"},
        {"anemia", "anaemia"},
        {"foetus", "fetus"},
        {"cesarean", "caesarean"},
        {"c-section", "caesarean"},
        {"immunization", "immunisation"},
        {"hemorrhoids", "haemorrhoids"},
        {"diaper", "nappy"},
        {"pediatric", "paediatric"},
        {"estrogen", "oestrogen"},
        {"menstruation", "period"},
        {"postnatal depression", "baby blues"},
        {"vomited", "vomiting"},
        {"labor pains", "labour pains"},
    };
    for (const auto& [asked, peer] : pairs) {
        SCOPED_TRACE(std::string(asked) + " and " + peer);
        const std::vector<PageIndex::Hit> hits = shipped.index->search(asked);
        EXPECT_FALSE(hits.empty());
        EXPECT_EQ(pages_of(hits), pages_of(shipped.index->search(peer)));
    }
    // Before the table, "labor" found 2 pages, "labour" dozens.
    EXPECT_GT(shipped.index->search("labor").size(), 20u);
}

// A typo finds what the word it was meant to be finds, and says which word
// that was; every hit is marked as found through a correction.
TEST(ForgivingSearch, ATypoFindsWhatTheCorrectedQueryFindsAndSaysSo) {
    const testing::ShippedIndex shipped;
    const std::pair<const char*, const char*> typos[] = {
        {"contractoins", "contractions"}, {"contractons", "contractions"},
        {"immunisaton", "immunisation"},  {"heamorrhoids", "haemorrhoids"},
        {"folik acid", "folic acid"},
    };
    for (const auto& [typed, meant] : typos) {
        SCOPED_TRACE(typed);
        const PageIndex::Found found = shipped.index->find(typed);
        EXPECT_EQ(found.corrected_query, meant);
        EXPECT_EQ(pages_of(found.hits), pages_of(shipped.index->search(meant)));
        for (const PageIndex::Hit& h : found.hits) EXPECT_TRUE(h.corrected);
    }
    // A word the pages have is never corrected, however close another is.
    EXPECT_TRUE(shipped.index->find("contractions").corrected_query.empty());
    EXPECT_TRUE(shipped.index->find("labor").corrected_query.empty());
}

TEST(ForgivingSearch, NonsenseAndStopWordsStillFindNothing) {
    const testing::ShippedIndex shipped;
    for (const char* query : {"xyzzy", "qwertyuiop", "zzzzzzzzzzzz", "the", "and the", "what",
                              "is it", "to be or not to be", "contractions xyzzy", "c-xyzzy"}) {
        SCOPED_TRACE(query);
        EXPECT_TRUE(shipped.index->search(query).empty());
    }
}

// The snippet's bold marks what the reader's words found, whatever they
// typed: the page's own spelling.
TEST(ForgivingSearch, TheSnippetMarksThePagesOwnWordsForWhatWasTyped) {
    const testing::ShippedIndex shipped;
    for (const auto& [query, bold] :
         {std::pair{"labor", "**labour**"}, std::pair{"contractoins", "**contractions**"},
          std::pair{"c-section", "**caesarean**"}}) {
        SCOPED_TRACE(query);
        const PageIndex::Found found = shipped.index->find(query);
        ASSERT_FALSE(found.hits.empty());
        std::string snippet = shipped.index->snippet(found.hits.front(), found);
        for (char& ch : snippet)
            ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        EXPECT_NE(snippet.find(bold), std::string::npos) << snippet;
    }
}

} // namespace
} // namespace cradle
