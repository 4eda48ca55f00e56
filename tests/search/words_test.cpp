// How search folds words: case, accents, stems and apostrophes, and which
// words must stay apart.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "search/words.h"

namespace cradle {
namespace {

FoldedWord word(const std::string& text) {
    const std::vector<FoldedWord> words = split_words(text);
    EXPECT_EQ(words.size(), 1u) << text;
    return words.empty() ? FoldedWord{} : words.front();
}

TEST(Words, FoldCaseAndAccents) {
    struct Case {
        const char* text;
        const char* plain;
    };
    const Case cases[] = {
        {"Feeding", "feeding"},
        {"NHS", "nhs"},
        {"Café", "cafe"},
        {"CAFÉ", "cafe"},
        {"pâté", "pate"},
        {"naïve", "naive"},
        {"Zoë", "zoe"},
        {"über", "uber"},
        {"Ærø", "aero"},
        {"Œuvre", "oeuvre"},
        {"straße", "strasse"},
        {"baby's", "babys"},
        {"baby\xE2\x80\x99s", "babys"},
        {"don't", "dont"},
        {"38", "38"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(word(c.text).plain, c.plain);
    }
}

// The English stemmer: the forms of one word meet, different words stay
// apart, and short words are left whole.
TEST(Words, TheFormsOfAWordShareAStemAndOtherWordsDoNot) {
    const std::vector<std::vector<const char*>> together = {
        {"vomit", "vomited", "vomiting", "vomits"},
        {"contraction", "contractions", "Contractions"},
        {"baby", "babies", "baby's", "baby\xE2\x80\x99s"},
        {"feed", "feeds", "feeding"},
        {"scan", "scans", "scanning"},
        {"nappy", "nappies"},
        {"glass", "glasses"},
        {"push", "pushes", "pushing"},
        {"stage", "stages"},
        {"immunisation", "immunisations", "immunise"},
        {"pâté", "pate"},
    };
    for (const auto& group : together) {
        for (const char* text : group) {
            SCOPED_TRACE(std::string(group[0]) + " and " + text);
            EXPECT_EQ(word(text).stem, word(group[0]).stem);
        }
    }
    const std::vector<std::pair<const char*, const char*>> apart = {
        {"glass", "gas"},     {"scan", "scar"},    {"tie", "tired"},       {"fetus", "feet"},
        {"cafe", "caffeine"}, {"labour", "labor"}, {"period", "perineum"},
    };
    for (const auto& [a, b] : apart) {
        SCOPED_TRACE(std::string(a) + " and " + b);
        EXPECT_NE(word(a).stem, word(b).stem);
    }
    // Three letters or fewer: the stemmer would make "was" "wa", "gas" "ga".
    for (const char* text : {"was", "gas", "yes", "us", "38"}) EXPECT_EQ(word(text).stem, text);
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
        {"feeding", "feed", true}, // one stem
        {"vomited", "vomiting", true},
        {"glasses", "glass", true},
        // Words that must stay apart.
        {"glass", "glas", false},
        {"glas", "gas", false},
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
