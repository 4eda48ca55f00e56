// Where a word may break at a line's end: libhyphen's en-US points, placed
// in the word as it is written (punctuation around it, its own hyphens), and
// none for what the patterns cannot read.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "runtime/view/hyphenation.h"

namespace cradle {
namespace {

using Points = std::vector<std::size_t>;

Points shifted(Points points, std::size_t by) {
    for (std::size_t& p : points) p += by;
    return points;
}

TEST(Hyphenation, PointsAreTheDictionarysInTheWordAsWritten) {
    // Anchors any English dictionary agrees with.
    const Points pregnancy = hyphen_points("pregnancy");
    EXPECT_NE(std::find(pregnancy.begin(), pregnancy.end(), 4u), pregnancy.end()); // preg-nancy
    const Points development = hyphen_points("development");
    EXPECT_NE(std::find(development.begin(), development.end(), 2u), development.end()); // de-
    ASSERT_FALSE(development.empty());

    // Quotes and a comma around it move the points by what comes before.
    EXPECT_EQ(hyphen_points("\"Development,\""), shifted(development, 1));
    EXPECT_EQ(hyphen_points("\xE2\x80\xB9"
                            "development"),
              shifted(development, 3)); // a chevron

    // A word's own hyphen is a break, and each part has its own points.
    Points joined = hyphen_points("progestogen");
    joined.push_back(12);
    for (std::size_t p : hyphen_points("only")) joined.push_back(12 + p);
    EXPECT_EQ(hyphen_points("progestogen-only"), joined);
    EXPECT_EQ(hyphen_points("x-ray"), Points{2});
}

TEST(Hyphenation, NoPointsWhereThePatternsCannotSayOrTheWordIsTooShort) {
    const struct Case {
        const char* word;
    } cases[] = {{"café"}, {"weeks"}, {"week4"}, {"-"}, {""}, {"\xE2\x80\xB9"}, {"Ünited"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        EXPECT_EQ(hyphen_points(c.word), Points{});
    }
}

} // namespace
} // namespace cradle
