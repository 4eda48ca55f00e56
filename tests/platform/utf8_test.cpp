// Every reader of UTF-8 in the program agrees on what is a character: the
// decoder itself, the loader's check of a page's bytes, typing into a field,
// the grapheme walker and search's words, each through its own entry point.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/utf8.h"
#include "runtime/load/text_bytes.h"
#include "runtime/view/graphemes.h"
#include "runtime/view/input/typed_text.h"
#include "search/words.h"

namespace cradle {
namespace {

struct Valid {
    const char* name;
    std::string bytes;
    char32_t code_point;
};

// Well-formed sequences, at the ends of each length's range.
const Valid valid[] = {
    {"one byte", "A", U'A'},
    {"one byte, the last", "~", U'~'},
    {"two bytes, the first non-control", "\xC2\xA0", 0xA0},
    {"two bytes", "\xC3\xA9", 0xE9},
    {"two bytes, the last", "\xDF\xBF", 0x7FF},
    {"three bytes, the first", "\xE0\xA0\x80", 0x800},
    {"three bytes", "\xE2\x82\xAC", 0x20AC},
    {"three bytes, just below the surrogates", "\xED\x9F\xBF", 0xD7FF},
    {"three bytes, just above the surrogates", "\xEE\x80\x80", 0xE000},
    {"three bytes, the last", "\xEF\xBF\xBD", 0xFFFD},
    {"four bytes, the first", "\xF0\x90\x80\x80", 0x10000},
    {"four bytes", "\xF0\x9F\x98\x80", 0x1F600},
    {"four bytes, the last code point", "\xF4\x8F\xBF\xBF", 0x10FFFF},
};

struct Invalid {
    const char* name;
    std::string bytes;
};

const Invalid invalid[] = {
    {"overlong '/' in two bytes", "\xC0\xAF"},
    {"overlong '/' in three bytes", "\xE0\x80\xAF"},
    {"overlong '/' in four bytes", "\xF0\x80\x80\xAF"},
    {"overlong 'a' in two bytes", "\xC1\xA1"},
    {"overlong 'a' in three bytes", "\xE0\x81\xA1"},
    {"overlong U+07FF in three bytes", "\xE0\x9F\xBF"},
    {"overlong U+FFFF in four bytes", "\xF0\x8F\xBF\xBF"},
    {"the first surrogate", "\xED\xA0\x80"},
    {"the last surrogate", "\xED\xBF\xBF"},
    {"U+110000", "\xF4\x90\x80\x80"},
    {"a lead byte past U+10FFFF's", "\xF5\x80\x80\x80"},
    {"0xFF", "\xFF"},
    {"two bytes cut short", "\xC3"},
    {"three bytes cut short", "\xE2\x82"},
    {"four bytes cut short", "\xF0\x9F\x98"},
    {"a sequence broken by ASCII", "\xE2"
                                   "A\xAC"},
    {"a stray continuation byte", "\x80"},
    {"a stray last continuation byte", "\xBF"},
};

TEST(Utf8, TheDecoderTakesWellFormedSequencesWhole) {
    for (const Valid& c : valid) {
        SCOPED_TRACE(c.name);
        char32_t cp = 0;
        EXPECT_EQ(decode_utf8(c.bytes, 0, cp), c.bytes.size());
        EXPECT_EQ(cp, c.code_point);
        // The same sequence inside a text, and not read past its end.
        const std::string text = "a" + c.bytes + "b";
        cp = 0;
        EXPECT_EQ(decode_utf8(text, 1, cp), c.bytes.size());
        EXPECT_EQ(cp, c.code_point);
    }
}

TEST(Utf8, TheDecoderRefusesWhatIsNotWellFormed) {
    for (const Invalid& c : invalid) {
        SCOPED_TRACE(c.name);
        const std::string text = "a" + c.bytes + "b";
        char32_t cp = U'?';
        EXPECT_EQ(decode_utf8(text, 1, cp), 0u);
        EXPECT_EQ(cp, U'?'); // left as it was
        EXPECT_EQ(decode_utf8(c.bytes, 0, cp), 0u);
    }
}

TEST(Utf8, APageHoldsOnlyWellFormedSequences) {
    for (const Valid& c : valid) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(find_bad_byte("a" + c.bytes + "b"));
    }
    for (const Invalid& c : invalid) {
        SCOPED_TRACE(c.name);
        const auto bad = find_bad_byte("a" + c.bytes + "b");
        ASSERT_TRUE(bad);
        EXPECT_EQ(bad->position.line, 1);
        EXPECT_EQ(bad->position.column, 2); // where the sequence starts
    }
}

TEST(Utf8, TypingRefusesTextThatIsNotWellFormed) {
    for (const Valid& c : valid) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(clean_typed_text("a" + c.bytes + "b"), "a" + c.bytes + "b");
    }
    for (const Invalid& c : invalid) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(clean_typed_text("a" + c.bytes + "b"), std::nullopt);
    }
}

std::vector<std::string> graphemes(const std::string& text) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t end = grapheme_end(text, i);
        out.push_back(text.substr(i, end - i));
        i = end;
    }
    return out;
}

TEST(Utf8, TheGraphemeWalkerTakesEachBadByteAsACharacter) {
    for (const Valid& c : valid) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(graphemes(" " + c.bytes + " "), (std::vector<std::string>{" ", c.bytes, " "}));
    }
    for (const Invalid& c : invalid) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> expected{" "};
        for (const char byte : c.bytes) expected.emplace_back(1, byte);
        expected.emplace_back(" ");
        // A sequence broken by ASCII leaves the ASCII a character of its own too.
        EXPECT_EQ(graphemes(" " + c.bytes + " "), expected);
    }
}

TEST(Utf8, SearchFindsNoLetterInBytesThatAreNotWellFormed) {
    for (const Invalid& c : invalid) {
        SCOPED_TRACE(c.name);
        // The bytes separate two words and make none of their own: an
        // overlong '/' is no slash and an overlong 'a' no letter.
        const std::string text = "week" + c.bytes + "two";
        std::vector<FoldedWord> words = split_words(text);
        // ASCII inside a broken sequence is still itself.
        if (c.bytes == "\xE2"
                       "A\xAC") {
            EXPECT_EQ(words.size(), 3u);
            if (words.size() != 3) continue;
            EXPECT_EQ(words[1].plain, "a");
            words.erase(words.begin() + 1);
        }
        EXPECT_EQ(words.size(), 2u);
        if (words.size() != 2) continue;
        EXPECT_EQ(words[0].plain, "week");
        EXPECT_EQ(words[0].begin, 0u);
        EXPECT_EQ(words[0].end, 4u);
        EXPECT_EQ(words[1].plain, "two");
        EXPECT_EQ(words[1].begin, 4 + c.bytes.size());
        EXPECT_EQ(words[1].end, text.size());
    }
    // Well-formed letters outside Latin-1 are still part of a word.
    const std::vector<FoldedWord> words = split_words("b\xC3\xA9"
                                                      "b\xF0\x90\x80\x80y");
    ASSERT_EQ(words.size(), 1u);
    EXPECT_EQ(words[0].plain, "beb\xF0\x90\x80\x80y");
}

} // namespace
} // namespace cradle
