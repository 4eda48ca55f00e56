// The date entry on the shipped screen, laid out with the real fonts at
// 360 x 720: a date typed in each country's order sets the card, a date the
// card cannot count from is refused in a sentence beside the field with
// Done still in sight and nothing kept, and Forget asks, then can be undone
// exactly. Today is 15 January 2027; every date was worked out with `date -d`.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "runtime/semantics/announcements.h"
#include "tests/support/app_harness.h"
#include "tests/support/run_program.h"

namespace cradle {
namespace {

using testing::AppHarness;
using Lines = std::vector<std::string>;

struct Home {
    std::unique_ptr<AppHarness> app = AppHarness::shipped();
    std::string kept;

    explicit Home(const std::string& country, const std::string& folder = {}) {
        app->runtime().set_today({2027, 1, 15});
        if (!country.empty()) app->runtime().region().set_country(country);
        if (!folder.empty()) {
            kept = folder + "/kept.txt";
            app->runtime().keep_values_in(kept);
        }
        app->start();
        app->frame();
        app->take();
    }
    // Opens the entry, chooses the kind and types `text` into the field.
    void type(const char* kind, const std::string& text) {
        app->press("WeekAdd");
        app->press(kind);
        app->press("WeekEntryTyped");
        app->type(text);
    }
    std::string file() {
        return std::filesystem::exists(kept) ? testing::read_file(kept) : std::string();
    }
};

const SemanticNode* named(const SemanticsTree& tree, const std::string& name) {
    for (const SemanticNode& node : tree.nodes)
        if (node.name == name) return &node;
    return nullptr;
}

const SemanticNode* of_role(const SemanticsTree& tree, SemanticRole role) {
    for (const SemanticNode& node : tree.nodes)
        if (node.role == role) return &node;
    return nullptr;
}

// The node named `name` lies whole within the home view's window, above the
// banner's strip under it.
void expect_in_sight(const SemanticsTree& tree, const std::string& name) {
    const SemanticNode* view = of_role(tree, SemanticRole::scroll_region);
    const SemanticNode* node = named(tree, name);
    ASSERT_NE(view, nullptr);
    ASSERT_NE(node, nullptr) << name;
    EXPECT_GE(node->rect.y, view->rect.y) << name;
    EXPECT_LE(node->rect.y + node->rect.h, view->rect.y + view->rect.h) << name;
}

// Lines of the card's own trace: what it says it counts.
Lines card_lines(const Lines& lines) {
    Lines out;
    for (const std::string& line : lines)
        if (line.rfind("pregnancy ", 0) == 0 || line.rfind("baby ", 0) == 0) out.push_back(line);
    return out;
}

TEST(WeekEntryScreen, ADateTypedInTheCountrysOrderIsShownInWordsAndSetsTheCard) {
    struct Case {
        const char* country;
        const char* kind;
        const char* typed;
        const char* shown; // the line under the field
        const char* says;  // the card's trace line after Done
    };
    const char* due = "WeekKindDue";
    const char* period = "WeekKindPeriod";
    const char* born = "WeekKindBirthday";
    const Case cases[] = {
        {"GB", due, "01/06/2027", "Tuesday 1 June 2027", "pregnancy 20+3"},
        // The same numbers in the US are 6 January, nine days gone.
        {"US", due, "01/06/2027", "Wednesday, January 6, 2027", "pregnancy 41+2"},
        {"US", due, "June 1, 2027", "Tuesday, June 1, 2027", "pregnancy 20+3"},
        {"US", due, "1 June 2027", "Tuesday, June 1, 2027", "pregnancy 20+3"},
        {"IE", due, "2027-06-01", "Tuesday 1 June 2027", "pregnancy 20+3"},
        {"CA", due, "01.06.2027", "Tuesday 1 June 2027", "pregnancy 20+3"},
        {"AU", due, "1 Jun 2027", "Tuesday 1 June 2027", "pregnancy 20+3"},
        {"NZ", due, "june 1 2027", "Tuesday 1 June 2027", "pregnancy 20+3"},
        {"other", due, "1st June 2027", "Tuesday 1 June 2027", "pregnancy 20+3"},
        // No country: a date that reads one way only is taken, in words.
        {"", due, "23/05/2027", "Sunday 23 May 2027", "pregnancy 21+5"},
        {"", due, "1 june 2027", "Tuesday 1 June 2027", "pregnancy 20+3"},
        {"GB", period, "07/01/2027", "Thursday 7 January 2027", "pregnancy 1+1"},
        {"GB", born, "29/02/2024", "Thursday 29 February 2024", "baby 34m"},
        // The edges the card still takes: exactly 42 weeks gone, 10 months
        // ahead, the period such a due date counts from, 5 years old.
        {"GB", due, "27/03/2026", "Friday 27 March 2026", "pregnancy 82+0"},
        {"GB", due, "15/11/2027", "Monday 15 November 2027", "pregnancy before-week-1"},
        {"GB", period, "20/06/2025", "Friday 20 June 2025", "pregnancy 82+0"},
        {"GB", born, "15/01/2022", "Saturday 15 January 2022", "baby 60m"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.country) + " " + c.typed);
        Home h(c.country);
        h.type(c.kind, c.typed);
        EXPECT_EQ(h.app->words("WeekEntryDate"), c.shown);
        h.app->take();
        const Lines done = h.app->press("WeekEntryDone");
        EXPECT_EQ(card_lines(done), Lines{c.says});
        EXPECT_FALSE(h.app->active("WeekEntry"));
        EXPECT_TRUE(h.app->active("WeekOpen"));
    }
}

TEST(WeekEntryScreen, ADateTheCardCannotTakeIsRefusedBesideTheFieldWithDoneInSight) {
    struct Case {
        const char* country;
        const char* kind;
        const char* typed;
        const char* sentence;
    };
    const char* due = "WeekKindDue";
    const char* period = "WeekKindPeriod";
    const char* born = "WeekKindBirthday";
    const Case cases[] = {
        {"GB", period, "16/01/2027",
         "That day is still to come. Your last period started today or before."},
        {"GB", due, "26/03/2026",
         "That due date is more than 42 weeks ago. If your baby has been born, choose Baby's "
         "birthday."},
        {"GB", period, "19/06/2025",
         "That is too long ago for this pregnancy. If your baby has been born, choose Baby's "
         "birthday."},
        {"GB", due, "16/11/2027",
         "That due date is more than 10 months away. Please check the year."},
        {"GB", due, "31/02/2027", "There is no 31 February. Please check the day."},
        {"GB", due, "29/02/2027", "There is no 29 February in 2027: it is not a leap year."},
        {"GB", born, "16/01/2027", "That day is still to come. A birthday is today or before."},
        {"GB", born, "14/01/2022",
         "The card follows a child up to 5 years old. Please check the year."},
        {"", due, "05/03/2027",
         "Is that 5 March 2027 or 3 May 2027? Please write the month as a word, as in 5 March "
         "2027."},
        {"US", due, "13/13/2027", "There is no month 13. Try it as 05/23/2027 or May 23 2027."},
        {"GB", due, "next week",
         "That does not read as a date yet. Try it as 23/05/2027 or 23 May 2027."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // A date kept by an earlier run, which the refused one must not replace.
        const std::string folder = testing::make_temp_folder("week_entry_refused");
        {
            Home first("GB", folder);
            first.type("WeekKindDue", "01/06/2027");
            first.app->press("WeekRemember");
            first.app->press("WeekEntryDone");
        }
        Home h(c.country, folder);
        const std::string kept_before = h.file();
        ASSERT_NE(kept_before.find("due-date 2027-06-01"), std::string::npos);
        h.app->press("WeekChange");
        h.app->press(c.kind);
        h.app->press("WeekEntryTyped");
        h.app->type(c.typed);
        // Done is in sight before it is pressed (a press would scroll it in).
        expect_in_sight(h.app->semantics(), "Done");
        const Lines done = h.app->press("WeekEntryDone");
        EXPECT_TRUE(card_lines(done).empty());
        EXPECT_TRUE(h.app->active("WeekEntry"));
        EXPECT_EQ(h.file(), kept_before) << "nothing kept";

        const SemanticsTree tree = h.app->semantics();
        const SemanticNode* sentence = named(tree, c.sentence);
        ASSERT_NE(sentence, nullptr);
        EXPECT_EQ(sentence->role, SemanticRole::text);
        // Beside the field: under it, with only the sentence between.
        const SemanticNode* field = named(tree, "Type the date");
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(&*field + 1, sentence);
        // And still, whole, with the sentence above it.
        expect_in_sight(tree, "Done");
    }
}

TEST(WeekEntryScreen, AStepAfterARefusalGoesOnFromTheDateShownAndDoneTakesIt) {
    Home h("GB");
    h.type("WeekKindDue", "31/02/2027");
    const SemanticsTree before = h.app->semantics();
    h.app->press("WeekEntryDone");
    // A screen reader is told the sentence as it appears, not left to find it.
    EXPECT_EQ(announcements(before, h.app->semantics(), h.app->runtime().description()),
              std::vector<std::string>{"There is no 31 February. Please check the day."});
    ASSERT_TRUE(h.app->active("WeekEntryProblem"));
    EXPECT_FALSE(h.app->active("WeekEntryDate"));
    // The field is emptied, the sentence goes, and the day is today's plus one.
    h.app->press("WeekDayLater");
    EXPECT_FALSE(h.app->active("WeekEntryProblem"));
    EXPECT_EQ(h.app->words("WeekEntryTyped"), "");
    EXPECT_EQ(h.app->words("WeekEntryDate"), "Saturday 16 January 2027");
    EXPECT_EQ(card_lines(h.app->press("WeekEntryDone")), Lines{"pregnancy 39+6"});
}

TEST(WeekEntryScreen, ForgetAsksOnceAndUndoPutsBackExactlyWhatWasKept) {
    const std::string folder = testing::make_temp_folder("week_forget");
    Home h("GB", folder);
    h.type("WeekKindDue", "01/06/2027");
    h.app->press("WeekRemember");
    h.app->press("WeekEntryDone");
    const std::string kept = h.file();
    ASSERT_NE(kept.find("due-date 2027-06-01"), std::string::npos) << kept;

    // The question, as a screen reader has it: an alert with its words and
    // both answers, and the card's own controls gone from under it.
    const SemanticsTree card = h.app->semantics();
    h.app->press("WeekForget");
    SemanticsTree tree = h.app->semantics();
    const SemanticNode* question = of_role(tree, SemanticRole::alert_dialog);
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(announcements(card, tree, h.app->runtime().description()),
              std::vector<std::string>{"Forget the date? It is only on this device"});
    const std::size_t at = question - tree.nodes.data();
    ASSERT_LT(at + 3, tree.nodes.size());
    EXPECT_EQ(tree.nodes[at + 1].name, "Forget the date? It is only on this device");
    EXPECT_EQ(tree.nodes[at + 1].role, SemanticRole::heading);
    for (std::size_t i : {at + 2, at + 3}) {
        EXPECT_EQ(tree.nodes[i].role, SemanticRole::button);
        EXPECT_GT(tree.nodes[i].depth, question->depth);
    }
    EXPECT_EQ(tree.nodes[at + 2].name, "Cancel");
    EXPECT_EQ(tree.nodes[at + 3].name, "Forget");
    EXPECT_EQ(named(tree, "Open week 20"), nullptr);

    // Cancel, and the back key the same way: nothing forgotten.
    h.app->press("WeekForgetCancel");
    EXPECT_TRUE(h.app->active("WeekOpen"));
    h.app->press("WeekForget");
    h.app->press_back();
    h.app->frame();
    EXPECT_FALSE(h.app->active("WeekForgetQuestion"));
    EXPECT_FALSE(h.app->active("QuitPanel"));
    EXPECT_TRUE(h.app->active("WeekOpen"));
    EXPECT_EQ(h.file(), kept);

    // Forget: the file goes, the next screen offers to undo it.
    h.app->press("WeekForget");
    h.app->press("WeekForgetConfirm");
    EXPECT_FALSE(std::filesystem::exists(h.kept));
    EXPECT_TRUE(h.app->active("WeekAdd"));
    tree = h.app->semantics();
    ASSERT_NE(named(tree, "Date forgotten"), nullptr);
    // The empty card asks for either date, so a new parent sees theirs.
    ASSERT_NE(named(tree, "Add your due date or your baby's birthday"), nullptr);
    ASSERT_NE(named(tree, "Undo"), nullptr);
    EXPECT_EQ(named(tree, "Undo")->role, SemanticRole::button);

    const Lines undone = h.app->press("WeekUndoButton");
    EXPECT_EQ(card_lines(undone), Lines{"pregnancy 20+3"});
    EXPECT_EQ(h.file(), kept);
    EXPECT_FALSE(h.app->active("WeekUndo"));
    EXPECT_TRUE(h.app->flag("WeekRememberNote"));

    // Once a new date is being given, there is nothing left to undo.
    h.app->press("WeekForget");
    h.app->press("WeekForgetConfirm");
    h.app->press("WeekAdd");
    EXPECT_FALSE(h.app->active("WeekUndo"));
}

} // namespace
} // namespace cradle
