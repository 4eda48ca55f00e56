// How search folds words: case, accents, plurals and apostrophes, and which
// words must stay apart.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "search/words.h"

namespace cradle {
namespace {

FoldedWord word(const std::string& text) {
    const std::vector<FoldedWord> words = split_words(text);
    EXPECT_EQ(words.size(), 1u) << text;
    return words.empty() ? FoldedWord{} : words.front();
}

TEST(Words, FoldCaseAccentsAndPlurals) {
    struct Case {
        const char* text;
        const char* plain;
        const char* stem;
    };
    const Case cases[] = {
        {"Feeding", "feeding", "feeding"},
        {"NHS", "nhs", "nhs"},
        {"Café", "cafe", "cafe"},
        {"CAFÉ", "cafe", "cafe"},
        {"pâté", "pate", "pate"},
        {"naïve", "naive", "naive"},
        {"Zoë", "zoe", "zoe"},
        {"über", "uber", "uber"},
        {"Ærø", "aero", "aero"},
        {"Œuvre", "oeuvre", "oeuvre"},
        {"straße", "strasse", "strasse"},
        {"babies", "babies", "baby"},
        {"nappies", "nappies", "nappy"},
        {"contractions", "contractions", "contraction"},
        {"feeds", "feeds", "feed"},
        {"stages", "stages", "stage"},
        {"glasses", "glasses", "glass"},
        {"boxes", "boxes", "box"},
        {"pushes", "pushes", "push"},
        {"ties", "ties", "tie"},
        {"baby's", "babys", "baby"},
        {"baby\xE2\x80\x99s", "babys", "baby"},
        {"don't", "dont", "dont"},
        // Must not lose a letter.
        {"glass", "glass", "glass"},
        {"virus", "virus", "virus"},
        {"this", "this", "this"},
        {"gas", "gas", "gas"},
        {"yes", "yes", "yes"},
        {"38", "38", "38"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const FoldedWord w = word(c.text);
        EXPECT_EQ(w.plain, c.plain);
        EXPECT_EQ(w.stem, c.stem);
    }
}

TEST(Words, AQueryWordFindsTheWordsItStartsAndOnlyThose) {
    struct Case {
        const char* query;
        const char* text;
        bool found;
    };
    const Case cases[] = {
        {"contr", "contractions", true},
        {"contraction", "Contractions", true},
        {"contractions", "contraction", true},
        {"cafe", "café", true},
        {"café", "cafe", true},
        {"babies", "baby", true},
        {"baby", "babies", true},
        {"babie", "babies", true}, // half typed
        {"feed", "feeding", true},
        {"feeds", "feed", true},
        {"glasses", "glass", true},
        // Words that must stay apart.
        {"glass", "glas", false},
        {"glas", "gas", false},
        {"feeding", "feed", false},
        {"cafe", "caffeine", false},
        {"pate", "paternity", true}, // a prefix is a prefix
        {"pates", "p\xC3\xA2t\xC3\xA9", true},
        {"scan", "scar", false},
        {"tie", "tired", false},
        {"bab", "ba", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.query) + " in " + c.text);
        EXPECT_EQ(finds(word(c.query), word(c.text)), c.found);
    }
}

TEST(Words, TextSplitsAtSpacesAndPunctuationAndKnowsWhereEachWordIs) {
    const std::string text = "Sleep, feed \xE2\x80\x94 and (rest).\n38\xC2\xB0"
                             "C? Baby\xE2\x80\x99s  don't'";
    const std::vector<FoldedWord> words = split_words(text);
    std::vector<std::string> plains, sources;
    for (const FoldedWord& w : words) {
        plains.push_back(w.plain);
        sources.push_back(text.substr(w.begin, w.end - w.begin));
    }
    EXPECT_EQ(plains, (std::vector<std::string>{"sleep", "feed", "and", "rest", "38", "c", "babys",
                                                "dont"}));
    EXPECT_EQ(sources, (std::vector<std::string>{"Sleep", "feed", "and", "rest", "38", "C",
                                                 "Baby\xE2\x80\x99s", "don't"}));
}

} // namespace
} // namespace cradle
