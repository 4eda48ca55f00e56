// The week card against the recording platform: a date entered by its
// steppers, the words the card then says, the pages it opens through the
// guide's own operations, and what it keeps on the device and when.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/app_components.h"
#include "runtime/load/screen_loader.h"
#include "tests/support/app_harness.h"
#include "tests/support/recording_platform.h"
#include "tests/support/run_program.h"
#include "week_card/week_card.h"

namespace cradle {
namespace {

using testing::RecordingPlatform;
using Steps = std::vector<std::string>;

struct Card {
    RecordingPlatform platform;
    WeekCard card;

    explicit Card(CivilDate today = {2027, 1, 15}) {
        platform.today_is = today;
        platform.attach(card, WeekCard::registration(), "");
        card.guide = "Main";
        card.weeks = "Weeks";
    }
    void start() {
        card.start();
        platform.take();
    }
    std::string text(const std::string& element) { return platform.texts[element]; }
    // The calls matching `prefix`, in order.
    Steps only(const Steps& steps, const std::string& prefix) {
        Steps out;
        for (const std::string& s : steps)
            if (s.rfind(prefix, 0) == 0) out.push_back(s);
        return out;
    }
    // Enters a due date by the steppers, from today.
    void enter(void (WeekCard::*kind)(), std::vector<void (WeekCard::*)()> steps) {
        card.add();
        (card.*kind)();
        for (auto step : steps) (card.*step)();
        card.done();
    }
};

bool has(const Steps& steps, const std::string& step) {
    return std::find(steps.begin(), steps.end(), step) != steps.end();
}

TEST(WeekCardSteps, TheSteppersMoveTheDateRollOverAndClampTheDayToTheMonth) {
    Card c({2027, 1, 31});
    c.start();
    c.card.add();
    EXPECT_TRUE(has(c.platform.take(), "text entry_date Sunday 31 January 2027"));
    struct Step {
        void (WeekCard::*op)();
        const char* shows;
    };
    // Worked by hand: 31 Jan + 1 month is 28 Feb (2027 is no leap year).
    // The due date goes forward; the birthday, which is never after today,
    // back across the year's end.
    const Step steps[] = {
        {&WeekCard::month_later, "Sunday 28 February 2027"},
        {&WeekCard::day_later, "Monday 1 March 2027"},
        {&WeekCard::day_earlier, "Sunday 28 February 2027"},
        {&WeekCard::day_earlier, "Saturday 27 February 2027"},
        {&WeekCard::month_later, "Saturday 27 March 2027"},
        {&WeekCard::month_earlier, "Saturday 27 February 2027"},
        {&WeekCard::choose_birthday, "Sunday 31 January 2027"},
        {&WeekCard::month_earlier, "Thursday 31 December 2026"},
        {&WeekCard::year_earlier, "Wednesday 31 December 2025"},
        {&WeekCard::month_later, "Saturday 31 January 2026"},
        {&WeekCard::month_later, "Saturday 28 February 2026"},
    };
    for (const Step& s : steps) {
        (c.card.*s.op)();
        EXPECT_EQ(c.text("entry_date"), s.shows);
    }
    // A year on from 31 January 2027 the due date would be 31 January 2028:
    // further than 10 months ahead, so it stops at 30 November 2027; a year
    // back is more than 42 weeks gone, so it stops 294 days back.
    Card far({2027, 1, 31});
    far.start();
    far.card.add();
    far.card.year_later();
    EXPECT_EQ(far.text("entry_date"), "Tuesday 30 November 2027");
    far.card.year_earlier();
    far.card.year_earlier();
    EXPECT_EQ(far.text("entry_date"), "Sunday 12 April 2026");
    // A birthday is never after today, nor a last period.
    far.card.choose_birthday();
    EXPECT_EQ(far.text("entry_date"), "Sunday 12 April 2026");
    far.card.year_later();
    EXPECT_EQ(far.text("entry_date"), "Sunday 31 January 2027");
    far.card.day_later();
    EXPECT_EQ(far.text("entry_date"), "Sunday 31 January 2027");
    far.card.choose_period();
    far.card.day_later();
    EXPECT_EQ(far.text("entry_date"), "Sunday 31 January 2027");
}

TEST(WeekCardSteps, ALeapDayStaysWhereTheYearHasOne) {
    Card c({2028, 2, 29});
    c.start();
    c.card.add();
    c.card.choose_birthday();
    c.card.year_earlier();
    EXPECT_EQ(c.text("entry_date"), "Sunday 28 February 2027");
    c.card.year_later();
    EXPECT_EQ(c.text("entry_date"), "Monday 28 February 2028");
    c.card.day_later();
    EXPECT_EQ(c.text("entry_date"), "Tuesday 29 February 2028");
}

TEST(WeekCardWords, WhatTheCardSaysForEachDate) {
    struct Case {
        const char* what;
        void (WeekCard::*kind)();
        std::vector<void (WeekCard::*)()> steps;
        const char* headline;
        const char* note;
        const char* countdown; // nullptr: hidden
        const char* control;
        const char* trace;
    };
    using W = WeekCard;
    // Today is 15 January 2027; each date worked out with `date -d`.
    const Case cases[] = {
        {"due today",
         &W::choose_due_date,
         {},
         "40 weeks",
         "Third trimester",
         "Your due date is today",
         "Going past your due date",
         "pregnancy 40+0"},
        {"due tomorrow: 39+6",
         &W::choose_due_date,
         {&W::day_later},
         "39 weeks and 6 days",
         "Third trimester",
         "1 day to your due date",
         "Open week 39",
         "pregnancy 39+6"},
        {"due 1 day gone: 40+1",
         &W::choose_due_date,
         {&W::day_earlier},
         "40 weeks and 1 day",
         "Third trimester",
         "1 day past your due date",
         "Going past your due date",
         "pregnancy 40+1"},
        {"due 15 December 2026: 44+3",
         &W::choose_due_date,
         {&W::month_earlier},
         "Your due date has passed",
         "If your baby has been born, add their birthday to follow their first months. If your "
         "pregnancy ended in a loss, we are so sorry: there is support for you.",
         nullptr,
         "Add your baby's birthday",
         "pregnancy 44+3"},
        {"due 15 June 2027: 18+3",
         &W::choose_due_date,
         {&W::month_later, &W::month_later, &W::month_later, &W::month_later, &W::month_later},
         "18 weeks and 3 days",
         "Second trimester",
         "151 days to your due date",
         "Open week 18",
         "pregnancy 18+3"},
        {"due 15 November 2027: before week 1",
         &W::choose_due_date,
         {&W::month_later, &W::month_later, &W::month_later, &W::month_later, &W::month_later,
          &W::month_later, &W::month_later, &W::month_later, &W::month_later, &W::month_later},
         "Before week 1",
         "Your weeks count from the first day of your last period.",
         "304 days to your due date",
         "Open week 1",
         "pregnancy before-week-1"},
        {"period today: 0+0",
         &W::choose_period,
         {},
         "0 weeks",
         "First trimester",
         "280 days to your due date",
         "Open week 1",
         "pregnancy 0+0"},
        {"period 8 days ago: 1+1",
         &W::choose_period,
         {&W::day_earlier, &W::day_earlier, &W::day_earlier, &W::day_earlier, &W::day_earlier,
          &W::day_earlier, &W::day_earlier, &W::day_earlier},
         "1 week and 1 day",
         "First trimester",
         "272 days to your due date",
         "Open week 1",
         "pregnancy 1+1"},
        {"a period stepped past today stays today",
         &W::choose_period,
         {&W::day_later},
         "0 weeks",
         "First trimester",
         "280 days to your due date",
         "Open week 1",
         "pregnancy 0+0"},
        {"born today",
         &W::choose_birthday,
         {},
         "Your baby was born today",
         "Every baby grows at their own pace.",
         nullptr,
         "Read about birth to 2 months",
         "baby 0d"},
        {"born 15 December 2026: 4 weeks 3 days",
         &W::choose_birthday,
         {&W::month_earlier},
         "Your baby is 4 weeks old",
         "Every baby grows at their own pace.",
         nullptr,
         "Read about birth to 2 months",
         "baby 4w"},
        {"born 15 August 2026: 5 months",
         &W::choose_birthday,
         {&W::month_earlier, &W::month_earlier, &W::month_earlier, &W::month_earlier,
          &W::month_earlier},
         "Your baby is 5 months old",
         "Every baby grows at their own pace.",
         nullptr,
         "Read about 5 to 6 months",
         "baby 5m"},
        {"born 15 February 2025: 23 months",
         &W::choose_birthday,
         {&W::year_earlier, &W::year_earlier, &W::month_later},
         "Your baby is 23 months old",
         "Every baby grows at their own pace.",
         nullptr,
         "Read about first steps",
         "baby 23m"},
        {"born 15 January 2025: 2 years",
         &W::choose_birthday,
         {&W::year_earlier, &W::year_earlier},
         "Your child is 2 years old",
         "Every child grows at their own pace.",
         nullptr,
         "Read about child health",
         "baby 24m"},
        {"born 14 October 2024: 2 years and 3 months",
         &W::choose_birthday,
         {&W::year_earlier, &W::year_earlier, &W::month_earlier, &W::month_earlier,
          &W::month_earlier, &W::day_earlier},
         "Your child is 2 years and 3 months old",
         "Every child grows at their own pace.",
         nullptr,
         "Read about child health",
         "baby 27m"},
        {"born 14 December 2023: 3 years and 1 month",
         &W::choose_birthday,
         {&W::year_earlier, &W::year_earlier, &W::year_earlier, &W::month_earlier, &W::day_earlier},
         "Your child is 3 years and 1 month old",
         "Every child grows at their own pace.",
         nullptr,
         "Read about child health",
         "baby 37m"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Card c;
        c.start();
        c.enter(k.kind, k.steps);
        const Steps steps = c.platform.take();
        EXPECT_EQ(c.text("headline"), k.headline);
        EXPECT_EQ(c.text("note"), k.note);
        if (k.countdown == nullptr) {
            EXPECT_TRUE(has(steps, "hide countdown"));
        } else {
            EXPECT_EQ(c.text("countdown"), k.countdown);
            EXPECT_TRUE(has(steps, "show countdown"));
        }
        EXPECT_EQ(c.text("open_control"), k.control);
        EXPECT_TRUE(has(steps, "show open_control"));
        EXPECT_TRUE(has(steps, "hide add_control"));
        EXPECT_TRUE(has(steps, "hide entry"));
        EXPECT_TRUE(has(steps, "show summary"));
        EXPECT_EQ(c.only(steps, "pregnancy").size() + c.only(steps, "baby").size(), 1u);
        EXPECT_TRUE(has(steps, k.trace));
    }
}

TEST(WeekCardWords, TheTraceLineIsWrittenOnlyWhenWhatTheCardSaysChanges) {
    Card c;
    c.start();
    c.enter(&WeekCard::choose_due_date, {&WeekCard::day_later});
    EXPECT_TRUE(has(c.platform.take(), "pregnancy 39+6"));
    // The same date again says nothing new.
    c.enter(&WeekCard::choose_due_date, {});
    EXPECT_TRUE(c.only(c.platform.take(), "pregnancy").empty());
    c.card.frame();
    EXPECT_TRUE(c.platform.take().empty());
    // The next day it does.
    c.platform.today_is = {2027, 1, 16};
    c.card.frame();
    EXPECT_TRUE(has(c.platform.take(), "pregnancy 40+0"));
    c.card.forget();
    c.card.confirm_forget();
    EXPECT_TRUE(has(c.platform.take(), "week-card empty"));
}

TEST(WeekCardOpens, TheWeekPageThroughTheGuidesOwnOperations) {
    struct Case {
        void (WeekCard::*kind)();
        std::vector<void (WeekCard::*)()> steps;
        Steps opens;
    };
    using W = WeekCard;
    // 1 June 2027 is 137 days away: 20+3.
    const std::vector<void (W::*)()> to_1_june = {
        &W::month_later, &W::month_later, &W::month_later, &W::month_later, &W::month_later,
        &W::day_earlier, &W::day_earlier, &W::day_earlier, &W::day_earlier, &W::day_earlier,
        &W::day_earlier, &W::day_earlier, &W::day_earlier, &W::day_earlier, &W::day_earlier,
        &W::day_earlier, &W::day_earlier, &W::day_earlier, &W::day_earlier};
    const Case cases[] = {
        {&W::choose_due_date, to_1_june, {"op Main.WeekByWeek_Buttn", "op Weeks.Week20Button"}},
        {&W::choose_period, {}, {"op Main.WeekByWeek_Buttn", "op Weeks.Week1Button"}},
        {&W::choose_due_date,
         {&W::day_later},
         {"op Main.WeekByWeek_Buttn", "op Weeks.Week39Button"}},
        {&W::choose_due_date,
         {},
         {"op Main.ChildBirth_Button", "heading childbirth_page Your due date and going past it"}},
        {&W::choose_due_date,
         {&W::day_earlier, &W::day_earlier, &W::day_earlier, &W::day_earlier, &W::day_earlier,
          &W::day_earlier, &W::day_earlier, &W::day_earlier, &W::day_earlier, &W::day_earlier,
          &W::day_earlier, &W::day_earlier, &W::day_earlier},
         {"op Main.ChildBirth_Button", "heading childbirth_page Your due date and going past it"}},
        {&W::choose_birthday,
         {&W::month_earlier, &W::month_earlier, &W::month_earlier},
         {"op Main.BabyDvelopment_Button", "heading baby_page 3 to 4 months"}},
        {&W::choose_birthday,
         {&W::year_earlier},
         {"op Main.BabyDvelopment_Button", "heading baby_page 10 to 12 months"}},
        {&W::choose_birthday,
         {&W::year_earlier, &W::month_earlier},
         {"op Main.BabyDvelopment_Button", "heading baby_page First steps"}},
        {&W::choose_birthday,
         {&W::year_earlier, &W::year_earlier, &W::month_later},
         {"op Main.BabyDvelopment_Button", "heading baby_page First steps"}},
        // From 2 years old, Child health, at its top.
        {&W::choose_birthday, {&W::year_earlier, &W::year_earlier}, {"op Main.ChildHealth_Button"}},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        Card c;
        c.start();
        c.enter(cases[i].kind, cases[i].steps);
        c.platform.take();
        c.card.open();
        EXPECT_EQ(c.platform.take(), cases[i].opens);
    }
    Card c;
    c.start();
    c.enter(&WeekCard::choose_due_date, to_1_june);
    EXPECT_EQ(c.text("headline"), "20 weeks and 3 days");
    EXPECT_EQ(c.text("open_control"), "Open week 20");
}

TEST(WeekCardOpens, PastFortyTwoWeeksTheControlAsksForTheBirthday) {
    Card c;
    c.start();
    c.enter(&WeekCard::choose_due_date, {&WeekCard::month_earlier});
    c.platform.take();
    c.card.open();
    const Steps steps = c.platform.take();
    EXPECT_TRUE(c.only(steps, "op ").empty());
    EXPECT_TRUE(has(steps, "show birthday_note"));
    EXPECT_TRUE(has(steps, "hide due_date_note"));
    EXPECT_TRUE(has(steps, "show entry"));
    EXPECT_EQ(c.text("entry_date"), "Friday 15 January 2027");
    c.card.done();
    EXPECT_EQ(c.text("headline"), "Your baby was born today");
}

// From 42+0 the card cannot know how the pregnancy ended: it congratulates
// no one, and offers the page for a loss beside the birthday.
TEST(WeekCardOpens, PastFortyTwoWeeksTheCardAlsoOffersThePageForALoss) {
    Card c;
    c.start();
    c.enter(&WeekCard::choose_due_date, {&WeekCard::day_earlier});
    EXPECT_FALSE(has(c.platform.take(), "show loss_control")) << "40+1 is not past 42+0";
    c.card.change();
    c.card.month_earlier();
    c.card.done();
    const Steps past = c.platform.take();
    EXPECT_TRUE(has(past, "show loss_control"));
    EXPECT_EQ(c.text("note").find("Congratulations"), std::string::npos) << c.text("note");
    c.card.open_loss();
    EXPECT_EQ(c.platform.take(),
              (Steps{"op Main.Symptoms_Button", "heading loss_page If you lose a baby"}));
    // A birthday puts the card on the baby's age, and the offer goes.
    c.card.change();
    c.card.choose_birthday();
    c.card.done();
    EXPECT_TRUE(has(c.platform.take(), "hide loss_control"));
}

// The help screen says what to tell a call handler while the card knows it,
// and nothing once the card forgets.
TEST(WeekCardSays, TheHelpScreenHearsTheWeekOrTheBabysAge) {
    struct Case {
        const char* what;
        void (WeekCard::*kind)();
        std::vector<void (WeekCard::*)()> steps;
        const char* note; // nullptr: none shown
    };
    using W = WeekCard;
    const Case cases[] = {
        {"due in 5 months: 18+3",
         &W::choose_due_date,
         {&W::month_later, &W::month_later, &W::month_later, &W::month_later, &W::month_later},
         "You are 18 weeks and 3 days pregnant: say this when you call."},
        {"due today",
         &W::choose_due_date,
         {},
         "You are 40 weeks pregnant: say this when you call."},
        {"due a month gone", &W::choose_due_date, {&W::month_earlier}, nullptr},
        {"born 3 months ago",
         &W::choose_birthday,
         {&W::month_earlier, &W::month_earlier, &W::month_earlier},
         "Your baby is 3 months old: say this when you call."},
        {"born today",
         &W::choose_birthday,
         {},
         "Your baby was born today: say this when you call."},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Card c;
        c.start();
        c.enter(k.kind, k.steps);
        const Steps steps = c.platform.take();
        if (k.note == nullptr) {
            EXPECT_FALSE(has(steps, "show help_note"));
            continue;
        }
        EXPECT_TRUE(has(steps, "show help_note"));
        EXPECT_EQ(c.text("help_note"), k.note);
        c.card.forget();
        c.card.confirm_forget();
        EXPECT_TRUE(has(c.platform.take(), "hide help_note"));
    }
    // A card that never knew a date says nothing on the help screen.
    Card quiet;
    quiet.card.start();
    for (const std::string& step : quiet.platform.take())
        EXPECT_EQ(step.find("help_note"), std::string::npos) << step;
}

// Whatever day a run takes as today, the dates the card keeps are written
// with four-digit years, which is what the kept file reads back.
TEST(WeekCardKeeps, AKeptDateStaysWithinTheYearsItCanBeWrittenIn) {
    struct Case {
        CivilDate today;
        void (WeekCard::*kind)();
        std::vector<void (WeekCard::*)()> steps;
        const char* kept_name;
        const char* kept;
    };
    using W = WeekCard;
    const Case cases[] = {
        {{9999, 11, 20},
         &W::choose_due_date,
         {&W::month_later, &W::month_later, &W::year_later},
         "due-date",
         "9999-12-31"},
        {{9999, 11, 20}, &W::choose_period, {}, "due-date", "9999-12-31"},
        {{1, 1, 10},
         &W::choose_birthday,
         {&W::year_earlier, &W::month_earlier},
         "birthday",
         "0001-01-01"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.kept);
        Card c(k.today);
        c.start();
        c.card.add();
        (c.card.*k.kind)();
        c.card.remember();
        for (auto step : k.steps) (c.card.*step)();
        c.card.done();
        EXPECT_EQ(c.platform.kept_values[k.kept_name], k.kept);
    }
}

TEST(WeekCardKeeps, NothingUnlessRememberIsOnThenTheDateAndForgetErasesIt) {
    Card c;
    c.start();
    c.enter(&WeekCard::choose_due_date, {&WeekCard::day_later});
    EXPECT_TRUE(c.only(c.platform.take(), "kept").empty());
    EXPECT_TRUE(c.platform.kept_values.empty());

    // On: the date that is shown is kept at once, and every new one after.
    c.card.change();
    c.card.remember();
    Steps steps = c.platform.take();
    EXPECT_TRUE(has(steps, "show remember_note"));
    EXPECT_EQ(c.only(steps, "kept"), (Steps{"kept due-date 2027-01-16", "kept remember yes"}));
    c.card.choose_birthday();
    c.card.done();
    steps = c.platform.take();
    EXPECT_TRUE(has(steps, "kept birthday 2027-01-15"));
    EXPECT_TRUE(has(steps, "forget due-date"));
    EXPECT_EQ(c.platform.kept_values, (std::map<std::string, std::string, std::less<>>{
                                          {"birthday", "2027-01-15"}, {"remember", "yes"}}));

    // Off: everything kept goes.
    c.card.change();
    c.card.remember();
    steps = c.platform.take();
    EXPECT_TRUE(has(steps, "hide remember_note"));
    EXPECT_TRUE(c.platform.kept_values.empty());
    c.card.cancel();
    EXPECT_EQ(c.text("headline"), "Your baby was born today");

    // Forget: the card forgets the date too.
    c.card.change();
    c.card.remember();
    c.card.done();
    EXPECT_FALSE(c.platform.kept_values.empty());
    c.platform.take();
    c.card.forget();
    c.card.confirm_forget();
    steps = c.platform.take();
    EXPECT_EQ(c.only(steps, "forget"),
              (Steps{"forget due-date", "forget birthday", "forget remember"}));
    EXPECT_TRUE(c.platform.kept_values.empty());
    EXPECT_EQ(c.text("headline"), "How far along are you?");
    EXPECT_TRUE(has(steps, "show add_control"));
    EXPECT_TRUE(has(steps, "hide open_control"));
}

TEST(WeekCardKeeps, AtStartUpAKeptDateInRangeIsSaidAndAnythingElseIsIgnored) {
    struct Case {
        std::map<std::string, std::string, std::less<>> kept;
        const char* trace; // nullptr: the card starts empty
    };
    const Case cases[] = {
        {{{"due-date", "2027-06-01"}, {"remember", "yes"}}, "pregnancy 20+3"},
        {{{"birthday", "2026-11-21"}, {"remember", "yes"}}, "baby 7w"},
        {{{"due-date", "2027-06-01"}}, nullptr},                      // not asked to remember
        {{{"due-date", "2027-02-30"}, {"remember", "yes"}}, nullptr}, // no such day
        {{{"due-date", "1 June 2027"}, {"remember", "yes"}}, nullptr},
        {{{"due-date", "2023-06-01"}, {"remember", "yes"}}, nullptr}, // over 3 years gone
        {{{"due-date", "2028-06-01"}, {"remember", "yes"}}, nullptr}, // over 10 months ahead
        {{{"birthday", "2027-01-16"}, {"remember", "yes"}}, nullptr}, // tomorrow
        {{{"birthday", "2021-06-01"}, {"remember", "yes"}}, nullptr}, // over 5 years
        {{{"due-date", "2027-06-01"}, {"remember", "no"}}, nullptr},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.trace ? k.trace : "ignored");
        Card c;
        c.platform.kept_values = k.kept;
        c.card.start();
        const Steps steps = c.platform.take();
        if (k.trace) {
            EXPECT_EQ(c.only(steps, k.trace), Steps{k.trace});
            EXPECT_TRUE(has(steps, "show open_control"));
        } else {
            EXPECT_TRUE(c.only(steps, "pregnancy").empty());
            EXPECT_TRUE(c.only(steps, "baby").empty());
            EXPECT_FALSE(has(steps, "show open_control"));
        }
        // Reading back changes nothing kept.
        EXPECT_TRUE(c.only(steps, "kept").empty());
        EXPECT_TRUE(c.only(steps, "forget").empty());
    }
}

// The components the card opens pages through must have the operations it
// calls: a scene naming another is refused where it names it.
TEST(WeekCardScene, AGuideOrWeeksWithoutTheOperationsIsALoadErrorAtItsValue) {
    const std::string shipped =
        testing::read_file((testing::shipped_screens() / scene_file_name).string());
    struct Case {
        const char* good;
        const char* bad;
        const char* problem;
    };
    const Case cases[] = {
        {"guide: Main", "guide: Week", "'Week' has no operation 'WeekByWeek_Buttn'"},
        {"guide: Main", "guide: Nobody", "'Nobody' has no operation 'WeekByWeek_Buttn'"},
        {"weeks: Weeks", "weeks: Main", "'Main' has no operation 'Week1Button'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bad);
        const std::size_t at = shipped.find(c.good);
        ASSERT_NE(at, std::string::npos);
        int line = 1;
        for (std::size_t i = 0; i < at; ++i) line += shipped[i] == '\n';
        std::string text = shipped;
        text.replace(at, std::string(c.good).size(), c.bad);
        const LoadResult loaded =
            load_scene_text(text, "scene.yaml", testing::shipped_screens(), app_components());
        ASSERT_EQ(loaded.errors.size(), 1u);
        const std::string message = loaded.errors[0].format();
        EXPECT_EQ(message.rfind("scene.yaml:" + std::to_string(line) + ":", 0), 0u) << message;
        EXPECT_NE(message.find(c.problem), std::string::npos) << message;
    }
}

TEST(WeekCardWords, AChildsAgeInYearsAndMonthsWithEachWordInItsNumber) {
    const std::pair<int, const char*> ages[] = {
        {12, "1 year"},  {13, "1 year and 1 month"},   {14, "1 year and 2 months"},
        {24, "2 years"}, {25, "2 years and 1 month"},  {27, "2 years and 3 months"},
        {36, "3 years"}, {59, "4 years and 11 months"}};
    for (const auto& [months, words] : ages) EXPECT_EQ(years_and_months(months), words);
}

} // namespace
} // namespace cradle
