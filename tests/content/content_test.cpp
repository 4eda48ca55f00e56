// The shipped content as a reader meets it: every topic and week has its
// page, reachable by its control; pages are complete, plain to read, sourced
// and dated, and none is left unwritten.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <regex>

#include "tests/content/readability.h"
#include "tests/support/app_harness.h"
#include "tests/support/run_program.h"

namespace cradle {
namespace {

using testing::AppHarness;

struct Page {
    std::string element; // the richtext element
    std::string file;
    const RichDocument* document = nullptr;
};

std::vector<Page> all_pages(const SceneDescription& scene) {
    std::vector<Page> pages;
    for (const ElementDescription& e : scene.elements) {
        // A page without a file (a search result's) is given its words while
        // the app runs.
        if (e.type != "richtext" || e.content_file.empty()) continue;
        // The help screen's first list and its numbers are parts of that
        // screen, sourced and dated on its page of signs
        // (tests/content/emergency_wording_test.cpp holds them).
        if (e.content_file == "content/menus/get-help-first.md" ||
            e.content_file.starts_with("content/menus/numbers/"))
            continue;
        pages.push_back({e.id, e.content_file, &e.content.document()});
    }
    return pages;
}

std::string lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

std::vector<std::string> headings(const RichDocument& doc, int level) {
    std::vector<std::string> out;
    for (const RichBlock& b : doc.blocks) {
        if (b.kind == RichBlock::Kind::heading && b.level == level) out.push_back(b.plain_text());
    }
    return out;
}

// The text under the level-2 heading `title`, up to the next one.
std::string section(const RichDocument& doc, const std::string& title) {
    std::string out;
    bool in = false;
    for (const RichBlock& b : doc.blocks) {
        if (b.kind == RichBlock::Kind::heading && b.level == 2)
            in = b.plain_text() == title;
        else if (in)
            out += b.plain_text() + "\n";
    }
    return out;
}

const char* const topic_controls[] = {
    "WeekByWeek",        "ParentalCare", "ChildBirth",  "BirthControl", "NewBorn",
    "BabyDevelopment",   "ChildHealth",  "Infertility", "Exercises",    "PregnancyDiet",
    "PregnancyPlanning", "TenTips",      "Symptoms"};

TEST(Content, EveryTopicAndWeekPageIsReachedByItsControl) {
    for (const char* topic : topic_controls) {
        SCOPED_TRACE(topic);
        auto app = AppHarness::shipped();
        app->start();
        app->tap(std::string("Topic_") + topic);
        EXPECT_TRUE(app->active(std::string("Guide_") + topic));
    }
    for (int week = 1; week <= 41; ++week) {
        SCOPED_TRACE(week);
        auto app = AppHarness::shipped();
        app->start();
        app->tap("Topic_WeekByWeek");
        char control[24], text[24];
        std::snprintf(control, sizeof control, "Week%02d_Select", week);
        app->tap(control);
        for (int k = 1; k <= 39; ++k) {
            std::snprintf(text, sizeof text, "Week%02d_Text", k);
            EXPECT_EQ(app->active(text), k == week) << text;
        }
    }
}

TEST(Content, WeeksFortyAndFortyOneSayWhereToReadOn) {
    auto app = AppHarness::shipped();
    const SceneDescription& scene = app->runtime().description();
    const auto note =
        std::find_if(scene.elements.begin(), scene.elements.end(),
                     [](const ElementDescription& e) { return e.id == "PastDueNote"; });
    ASSERT_NE(note, scene.elements.end());
    EXPECT_NE(note->text.find("40"), std::string::npos);
    EXPECT_NE(note->text.find("41"), std::string::npos);
    EXPECT_NE(note->text.find("Childbirth"), std::string::npos);
    // And that guide has the section the note sends readers to.
    const auto guide =
        std::find_if(scene.elements.begin(), scene.elements.end(),
                     [](const ElementDescription& e) { return e.id == "Guide_ChildBirth"; });
    ASSERT_NE(guide, scene.elements.end());
    const auto sections = headings(guide->content.document(), 2);
    EXPECT_TRUE(std::any_of(sections.begin(), sections.end(), [](const std::string& h) {
        return lower(h).find("due date") != std::string::npos;
    }));
}

TEST(Content, EveryPageIsWrittenSourcedDatedAndPlainToRead) {
    auto app = AppHarness::shipped();
    const std::vector<Page> pages = all_pages(app->runtime().description());
    ASSERT_EQ(pages.size(), 13u + 39u + 7u); // topics, weeks, menus and the help page
    // Who reviewed it, in honest terms, and when it is due again.
    static const std::regex reviewed(
        R"(^Last reviewed: \d{1,2} (January|February|March|April|May|June|July|August|September|October|November|December) 20\d\d by Cradle(?:'|\xE2\x80\x99)s editors, against the sources above\. Next review due: (January|February|March|April|May|June|July|August|September|October|November|December) 20\d\d\.$)");
    std::vector<double> grades;
    for (const Page& page : pages) {
        SCOPED_TRACE(page.file);
        const RichDocument& doc = *page.document;
        ASSERT_FALSE(doc.blocks.empty());
        EXPECT_EQ(doc.blocks.front().kind, RichBlock::Kind::heading);
        EXPECT_EQ(doc.blocks.front().level, 1);
        const std::string text = lower(doc.plain_text());
        for (const char* unwritten :
             {"being written", "todo", "lorem", "placeholder", "coming soon", "tbd"})
            EXPECT_EQ(text.find(unwritten), std::string::npos)
                << "still says '" << unwritten << "'";
        EXPECT_FALSE(section(doc, "Sources").empty()) << "no sources";
        EXPECT_TRUE(std::regex_match(doc.blocks.back().plain_text(), reviewed))
            << "last line: " << doc.blocks.back().plain_text();

        const std::string markdown =
            testing::read_file((testing::shipped_screens() / page.file).string());
        const testing::Readability r = testing::measure_readability(markdown);
        EXPECT_LE(r.grade, 8.0) << "grade " << r.grade;
        grades.push_back(r.grade);
        if (page.file.starts_with("content/topics/")) {
            EXPECT_GE(r.words, 600) << "only " << r.words << " words";
        }
    }
    std::sort(grades.begin(), grades.end());
    ASSERT_FALSE(grades.empty());
    const double median = grades.size() % 2 == 1
                              ? grades[grades.size() / 2]
                              : (grades[grades.size() / 2 - 1] + grades[grades.size() / 2]) / 2;
    EXPECT_LE(median, 7.0) << "the median page reads at grade " << median;
}

TEST(Content, EachWeekPageHasItsPartsAndTheBabyGrowsSteadily) {
    auto app = AppHarness::shipped();
    const SceneDescription& scene = app->runtime().description();
    // The lengths are the size table's, which each page shows through its
    // placeholders; in mm, from the table's own figure.
    const auto length = [&](const RichDocument& doc, int week, const char* part) -> double {
        const std::string name = size_placeholder(week, part);
        bool shown = false;
        for (const RichBlock& b : doc.blocks)
            for (const TextSpan& span : b.spans) shown |= span.fill == name;
        for (const SizeFigure& f : scene.size_figures)
            if (f.name == name && shown) return f.low * 10;
        return -1;
    };
    double previous = 0;
    double previous_to_heel = 0;
    for (int week = 1; week <= 39; ++week) {
        SCOPED_TRACE(week);
        char id[24];
        std::snprintf(id, sizeof id, "Week%02d_Text", week);
        const auto e = std::find_if(scene.elements.begin(), scene.elements.end(),
                                    [&](const ElementDescription& d) { return d.id == id; });
        ASSERT_NE(e, scene.elements.end());
        const RichDocument& doc = e->content.document();
        EXPECT_EQ(headings(doc, 1), std::vector<std::string>{"Week " + std::to_string(week)});
        for (const char* part : {"Your baby this week", "Your body", "Tip for the week", "Sources"})
            EXPECT_FALSE(section(doc, part).empty()) << "no '" << part << "'";
        const std::string baby = section(doc, "Your baby this week");
        if (week <= 2) {
            // Counted from the last period: there is no baby yet to measure.
            EXPECT_NE(lower(baby).find("period"), std::string::npos);
            continue;
        }
        if (week >= 5) {
            const double mm =
                std::max(length(doc, week, "crown-rump"), length(doc, week, "crown-heel"));
            ASSERT_GT(mm, 0) << "no length";
            EXPECT_GE(mm, previous) << "smaller than the week before";
            previous = mm;
            const std::string kind = week <= 20 ? "crown to rump" : "crown to heel";
            EXPECT_NE(lower(baby).find(kind), std::string::npos)
                << "does not say it is measured " << kind;
        }
        if (week >= 20) {
            // One chart from crown to heel: a baby grows about a centimetre or
            // so a week here, so no week may jump ahead of the one before it.
            const double to_heel_mm = length(doc, week, "crown-heel");
            ASSERT_GT(to_heel_mm, 0) << "no length from crown to heel";
            if (week >= 21) {
                EXPECT_GE(to_heel_mm, previous_to_heel) << "shorter than the week before";
                EXPECT_LE(to_heel_mm - previous_to_heel, 20)
                    << "grew " << (to_heel_mm - previous_to_heel) / 10 << " cm in a week";
            }
            previous_to_heel = to_heel_mm;
        }
        EXPECT_NE(lower(baby).find("size of"), std::string::npos) << "no comparison";
    }
    EXPECT_GT(previous, 450); // about half a metre at the end
}

TEST(Content, ReadabilityMatchesTheEditorsTool) {
    // Figures the editors' tool gives for these texts.
    EXPECT_NEAR(
        testing::measure_readability("# Hi\n\nThis is a short test. It has two lines.\n").grade,
        -2.5, 0.05);
    const testing::Readability hard = testing::measure_readability(
        "Comprehensive obstetric evaluation necessitates multidisciplinary collaboration.\n");
    EXPECT_NEAR(hard.grade, 39.8, 0.05);
    EXPECT_EQ(hard.words, 6);
    const testing::Readability items = testing::measure_readability("- one item\n- two item\n");
    EXPECT_EQ(items.sentences, 2);
    EXPECT_NEAR(items.grade, 2.9, 0.05);
}

} // namespace
} // namespace cradle
