// Breaking a word wider than a line costs work in proportion to its length:
// a letter followed by thousands of joiners, which take next to no room,
// must not be measured again from its start for every joiner added, nor
// handed to the font in one piece. Combining accents piled on a letter are
// cut to the few that are drawn before anything is measured.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "runtime/view/graphemes.h"
#include "runtime/view/text_layout.h"

namespace cradle {
namespace {

// Latin letters are 8 units wide, and a combining acute accent (U+0301) and
// a zero width joiner (U+200D) each a hundredth of a unit, as thin as a
// character that adds no advance can get while still filling a line in the
// end. Counts what it is asked to measure.
class CountingMeasurer final : public TextMeasurer {
public:
    float width(std::string_view text, const FontFace&) override {
        ++calls;
        bytes += text.size();
        longest = std::max(longest, text.size());
        float w = 0;
        for (std::size_t i = 0; i < text.size(); ++i) {
            const auto c = static_cast<unsigned char>(text[i]);
            if (text.substr(i, 2) == "\xCC\x81" || text.substr(i, 3) == "\xE2\x80\x8D") {
                w += 0.01f;
            } else if ((c & 0xC0) != 0x80) {
                w += 8;
            }
        }
        return w;
    }
    float line_height(const FontFace&) override { return 20; }

    std::size_t calls = 0;
    std::size_t bytes = 0;
    std::size_t longest = 0;
};

std::string followed(std::string_view after, std::size_t times) {
    std::string text = "a";
    for (std::size_t i = 0; i < times; ++i) text += after;
    return text;
}

const std::string_view joiner = "\xE2\x80\x8D", acute = "\xCC\x81";

TEST(LongWordWork, GrowsWithTheWordsLengthNotItsSquare) {
    // 20 units hold the letter and 1,200 joiners, then 2,000 joiners a
    // line: the shorter word takes two lines, the longer eleven.
    const float width = 20;
    const WrapStyle style;
    struct Count {
        std::size_t text_bytes, bytes, calls, longest, lines;
    };
    auto count = [&](std::size_t joiners) {
        const std::string text = followed(joiner, joiners);
        CountingMeasurer m;
        const TextBlock block = wrap_text(text, style, width, m);
        std::string joined;
        float last_y = -1;
        std::size_t lines = 0;
        for (const PlacedRun& run : block.runs) {
            joined += run.text;
            if (run.y != last_y) ++lines;
            last_y = run.y;
            EXPECT_LE(run.x + run.width, width + 1e-3f);
        }
        EXPECT_EQ(joined, text); // nothing lost, nothing doubled
        return Count{text.size(), m.bytes, m.calls, m.longest, lines};
    };
    const Count small = count(2'000);
    const Count large = count(20'000);
    EXPECT_GE(small.lines, 2u);
    EXPECT_GE(large.lines, 10u);
    for (const Count& c : {small, large}) {
        // No piece handed to the font is long: shaping one costs its square.
        EXPECT_LE(c.longest, 256u);
        // A bounded amount measured per byte of the text.
        EXPECT_LE(c.bytes, 300 * c.text_bytes);
        EXPECT_LE(c.calls, 3 * c.text_bytes);
    }
    // Ten times the text, about ten times the work.
    const double ratio = static_cast<double>(large.bytes) / static_cast<double>(small.bytes);
    EXPECT_GT(ratio, 5.0);
    EXPECT_LT(ratio, 20.0);
}

TEST(LongWordWork, APileOfAccentsIsCutToTheDrawnFewBeforeItIsMeasured) {
    for (const std::size_t accents : {2'000u, 20'000u}) {
        CountingMeasurer m;
        const TextBlock block = wrap_text(followed(acute, accents), WrapStyle{}, 20, m);
        ASSERT_EQ(block.runs.size(), 1u);
        EXPECT_EQ(block.runs[0].text, followed(acute, max_drawn_marks));
        EXPECT_LE(m.bytes, 100u) << "the accents left out were measured";
    }
}

} // namespace
} // namespace cradle
