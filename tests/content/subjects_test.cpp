// Subjects readers search for, and where each is answered: the page, the
// heading it stands under (search opens the page at that heading), and what
// one passage in that part of the page must say. A passage is read as the
// warning-signs table reads it: a block, a list, or a list with its lead-in.
// Also: no page gives the amount of a medicine.
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <string>
#include <vector>

#include "tests/content/passages.h"
#include "tests/support/app_harness.h"

namespace cradle {
namespace {

using testing::AppHarness;
using testing::has;
using testing::has_all;
using testing::lower;
using testing::page;
using testing::passages;
using testing::topics;

struct Subject {
    const char* name;
    std::string page;
    const char* heading;                            // of any level
    std::vector<std::vector<std::string>> passages; // each all in one passage
};

// clang-format off
const std::vector<Subject>& subjects() {
    static const std::vector<Subject> table = {
        {"colic", topics({"newborn-baby"})[0], "Colic",
         {{"colic", "3 hours a day", "nhs"},
          {"colic drops", "ask"},
          {"high-pitched", "floppy", "breathing", "glass", "999", "911", "now"},
          {"under 3 months", "38", "100.4", "a&e", "the er"},
          {"blood in their poo", "feeding", "straight away"}}},
        {"teething", topics({"baby-development"})[0], "Teething",
         {{"first tooth", "6 months"}, {"dribble", "gums"}}},
        {"teething and a high temperature", topics({"baby-development"})[0],
         "Teething does not cause a high temperature",
         {{"teething", "no proof", "fever"},
          {"under 3 months", "38", "100.4", "999", "now"}}},
        {"teething pain", topics({"baby-development"})[0], "What helps",
         {{"teething ring", "freezer"}, {"pharmacist", "pain"}}},
        {"teething gels and necklaces", topics({"baby-development"})[0],
         "Teething gels and necklaces",
         {{"nhs", "gel", "lidocaine", "pharmacist"},
          {"fda", "aap", "benzocaine", "lidocaine", "under 2"},
          {"amber", "necklace", "strangle", "chok", "nhs", "fda"}}},
        {"weaning", topics({"baby-development"})[0], "Starting solid food",
         {{"weaning", "starting solids", "6 months", "nhs", "aap"}}},
        {"honey and whole nuts", topics({"baby-development"})[0], "Foods to avoid",
         {{"honey", "1 year"}, {"whole nuts", "5 years", "uk", "4 years", "us"}}},
        {"allergy and anaphylaxis", topics({"baby-development"})[0],
         "Egg, peanut and other foods that can cause allergies",
         {{"swollen tongue", "breathe", "999", "now"},
          {"anaphylaxis", "adrenaline", "999"},
          {"mild reaction", "stop that food"}}},
        {"gagging and choking", topics({"baby-development"})[0], "Choking",
         {{"gagging", "normal", "choking", "silent", "back blows", "999"}}},
        {"sushi", topics({"pregnancy-diet"})[0], "Sushi and other raw fish",
         {{"sushi", "nhs", "frozen"},
          {"sushi", "fda", "raw", "sashimi"},
          {"raw shellfish"},
          {"shark", "swordfish", "marlin"}}},
        {"wine", topics({"pregnancy-diet"})[0], "Alcohol",
         {{"no amount", "chief medical officers", "cdc", "acog"},
          {"wine", "beer", "spirits"},
          {"0300 123 1110", "1-800-662-4357", "uk", "us"}}},
        {"cannabis and other drugs", topics({"ten-tips-for-women"})[0], "Cannabis and other drugs",
         {{"cannabis", "no illegal drug"},
          {"fda", "acog", "cdc", "cbd", "breastfeeding"},
          {"midwife", "not to judge"},
          {"heroin|opioids", "suddenly"},
          {"0300 123 6600", "1-800-662-4357"},
          {"hard to wake", "999", "now"}}},
        {"vomiting and hyperemesis gravidarum", topics({"signs-and-symptoms"})[0],
         "First trimester (weeks 1 to 12)",
         {{"vomiting", "being sick"},
          {"hyperemesis gravidarum", "dehydrated"},
          {"24 hours", "8 hours", "faint|dizzy", "vomit blood", "straight away"}}},
        {"anaemia", topics({"signs-and-symptoms"})[0], "At any stage of pregnancy",
         {{"anaemia", "tired", "breath", "heart"},
          {"28 weeks", "uk", "us"},
          {"chest pain", "breathlessness", "blood clot", "999", "now"}}},
        {"piles", topics({"signs-and-symptoms"})[0], "Third trimester (week 28 to the birth)",
         {{"piles", "haemorrhoids", "fibre"},
          {"bottom", "will not stop", "a&e", "the er", "now"}}},
        {"immunisation", topics({"child-health"})[0], "Vaccinations",
         {{"immunisations", "measles"},
          {"uk", "8, 12 and 16 weeks"},
          {"us", "hepatitis b", "2, 4 and 6 months"}}},
        {"fever after a vaccine", topics({"child-health"})[0], "After a vaccine",
         {{"menb", "pharmacist"},
          {"first 3 months", "2 days", "111", "advice"},
          {"floppy", "high-pitched", "999", "now"}}},
    };
    return table;
}
// clang-format on

// The blocks under `heading`, up to the next heading of its level or above.
RichDocument part_under(const RichDocument& doc, const std::string& heading) {
    RichDocument part;
    int level = 0;
    for (const RichBlock& b : doc.blocks) {
        if (b.kind == RichBlock::Kind::heading) {
            if (level > 0 && b.level <= level) break;
            if (level == 0 && b.plain_text() == heading) {
                level = b.level;
                continue;
            }
        }
        if (level > 0) part.blocks.push_back(b);
    }
    return part;
}

TEST(Subjects, EachIsAnsweredUnderItsHeadingOnItsPage) {
    auto app = AppHarness::shipped();
    const SceneDescription& scene = app->runtime().description();
    for (const Subject& s : subjects()) {
        SCOPED_TRACE(s.name);
        const RichDocument* doc = page(scene, s.page);
        ASSERT_NE(doc, nullptr) << s.page << " is not in the scene";
        const RichDocument part = part_under(*doc, s.heading);
        if (part.blocks.empty()) {
            ADD_FAILURE() << s.page << " has no \"" << s.heading << "\"";
            continue;
        }
        const std::vector<std::string> all = passages(part);
        for (const std::vector<std::string>& words : s.passages) {
            const bool found = std::any_of(all.begin(), all.end(),
                                           [&](const std::string& p) { return has_all(p, words); });
            std::string said;
            for (const std::string& w : words) said += " '" + w + "'";
            EXPECT_TRUE(found) << s.page << " under \"" << s.heading << "\": no passage with"
                               << said;
        }
    }
}

// The table's own reading: a part ends at the next heading of its level, and
// a sub-heading's text belongs to the part above it.
TEST(Subjects, APartRunsToTheNextHeadingOfItsLevel) {
    auto heading = [](int level, const std::string& text) {
        RichBlock b;
        b.kind = RichBlock::Kind::heading;
        b.level = level;
        b.spans.push_back({text});
        return b;
    };
    auto paragraph = [](const std::string& text) {
        RichBlock b;
        b.kind = RichBlock::Kind::paragraph;
        b.spans.push_back({text});
        return b;
    };
    RichDocument doc;
    doc.blocks = {heading(2, "Crying"),      paragraph("all babies cry"), heading(3, "Colic"),
                  paragraph("colic passes"), heading(2, "Sleep"),         paragraph("on the back")};
    const RichDocument crying = part_under(doc, "Crying");
    ASSERT_EQ(crying.blocks.size(), 3u);
    EXPECT_EQ(crying.blocks.back().plain_text(), "colic passes");
    const RichDocument colic = part_under(doc, "Colic");
    ASSERT_EQ(colic.blocks.size(), 1u);
    EXPECT_EQ(colic.blocks.front().plain_text(), "colic passes");
    EXPECT_TRUE(part_under(doc, "Teething").blocks.empty());
}

// Medicines are named, and a pharmacist or doctor gives the amount: no block
// that names a medicine gives a quantity beside it.
TEST(Subjects, NoPageGivesTheAmountOfAMedicine) {
    auto app = AppHarness::shipped();
    static const std::regex amount(
        R"(\b\d+(\.\d+)?\s?(mg|ml|millilitres?|micrograms?|mcg|teaspoons?|spoonfuls?|drops|doses|sachets)\b)");
    const char* const medicines =
        "paracetamol|ibuprofen|acetaminophen|aspirin|calpol|benzocaine|lidocaine|teething gel|"
        "painkiller|pain medicine|antihistamine|iron tablets|methadone";
    int named = 0;
    for (const ElementDescription& e : app->runtime().description().elements) {
        if (e.type != "richtext" || e.content_file.empty()) continue;
        for (const RichBlock& b : e.content.document().blocks) {
            const std::string text = lower(b.plain_text());
            if (!has(text, medicines)) continue;
            ++named;
            EXPECT_FALSE(std::regex_search(text, amount))
                << e.content_file << ":" << b.position.line << ": " << b.plain_text();
        }
    }
    EXPECT_GT(named, 10) << "the blocks that name medicines were not found";
}

} // namespace
} // namespace cradle
