#include "week_card/card_words.h"

#include "week_card/pregnancy_dates.h"

namespace cradle {

namespace {

std::string count(long n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

// "20 weeks and 3 days", "1 week and 1 day", "20 weeks", "3 days".
std::string weeks_and_days(int weeks, int days) {
    if (days == 0) return count(weeks, "week", "weeks");
    if (weeks == 0) return count(days, "day", "days");
    return count(weeks, "week", "weeks") + " and " + count(days, "day", "days");
}

std::string countdown(long days_to_due) {
    if (days_to_due == 0) return "Your due date is today";
    if (days_to_due > 0) return count(days_to_due, "day", "days") + " to your due date";
    return count(-days_to_due, "day", "days") + " past your due date";
}

const char* trimester_name(int weeks) {
    switch (trimester(weeks)) {
    case 1: return "First trimester";
    case 2: return "Second trimester";
    default: return "Third trimester";
    }
}

// From 2 years old a baby is a child, said in years and months, and Child
// health is the page for them.
CardWords child_words(int completed_months) {
    CardWords words;
    words.opens = CardWords::Opens::child_health;
    words.headline = "Your child is " + years_and_months(completed_months) + " old";
    words.note = "Every child grows at their own pace.";
    words.call_note = words.headline + ": say this when you call.";
    words.control = "Read about child health";
    words.trace = "baby " + std::to_string(completed_months) + "m";
    return words;
}

} // namespace

std::string years_and_months(int completed_months) {
    const int years = completed_months / 12;
    const int months = completed_months % 12;
    if (months == 0) return count(years, "year", "years");
    return count(years, "year", "years") + " and " + count(months, "month", "months");
}

const char* baby_section(int completed_months) {
    if (completed_months <= 2) return "Birth to 2 months";
    if (completed_months <= 4) return "3 to 4 months";
    if (completed_months <= 6) return "5 to 6 months";
    if (completed_months <= 9) return "7 to 9 months";
    if (completed_months <= 12) return "10 to 12 months";
    return "First steps";
}

CardWords pregnancy_words(CivilDate due_date, CivilDate today) {
    const PregnancyDay day = pregnancy_on(due_date, today);
    CardWords words;
    words.countdown = countdown(day.days_to_due);
    words.trace = "pregnancy " + std::to_string(day.weeks) + "+" + std::to_string(day.days);
    switch (day.stage) {
    case PregnancyDay::Stage::before_week_1:
        words.headline = "Before week 1";
        words.note = "Your weeks count from the first day of your last period.";
        words.control = "Open week 1";
        words.trace = "pregnancy before-week-1";
        words.week = 1;
        break;
    case PregnancyDay::Stage::weeks:
        words.headline = weeks_and_days(day.weeks, day.days);
        words.note = trimester_name(day.weeks);
        words.call_note =
            "You are " + weeks_and_days(day.weeks, day.days) + " pregnant: say this when you call.";
        // Before a week is complete there is no page of its own: week 1's is the first.
        words.week = day.weeks < 1 ? 1 : day.weeks;
        words.your_week = words.week;
        words.control = "Open week " + std::to_string(words.week);
        break;
    case PregnancyDay::Stage::past_due:
        words.headline = weeks_and_days(day.weeks, day.days);
        words.note = trimester_name(day.weeks);
        words.call_note =
            "You are " + weeks_and_days(day.weeks, day.days) + " pregnant: say this when you call.";
        words.control = "Going past your due date";
        words.opens = CardWords::Opens::childbirth;
        words.heading = past_due_heading;
        break;
    case PregnancyDay::Stage::probably_born:
        // The card cannot know how the pregnancy ended: it says nothing that
        // would hurt a reader whose baby died, and offers them their page.
        words.headline = "Your due date has passed";
        words.note = "If your baby has been born, add their birthday to follow their first "
                     "months. If your pregnancy ended in a loss, we are so sorry: there is "
                     "support for you.";
        words.offers_loss = true;
        words.countdown.clear();
        words.control = "Add your baby's birthday";
        words.opens = CardWords::Opens::birthday_entry;
        break;
    }
    return words;
}

CardWords baby_words(CivilDate birthday, CivilDate today) {
    const BabyAge age = baby_age_on(birthday, today).value_or(BabyAge{});
    CardWords words;
    words.opens = CardWords::Opens::baby_development;
    words.note = "Every baby grows at their own pace.";
    int months = 0;
    switch (age.unit) {
    case BabyAge::Unit::days:
        words.headline = age.count == 0
                             ? "Your baby was born today"
                             : "Your baby is " + count(age.count, "day", "days") + " old";
        words.trace = "baby " + std::to_string(age.count) + "d";
        break;
    case BabyAge::Unit::weeks:
        words.headline = "Your baby is " + count(age.count, "week", "weeks") + " old";
        words.trace = "baby " + std::to_string(age.count) + "w";
        break;
    case BabyAge::Unit::months:
        months = age.count;
        words.trace = "baby " + std::to_string(age.count) + "m";
        if (months >= 24) return child_words(months);
        words.headline = "Your baby is " + count(age.count, "month", "months") + " old";
        break;
    }
    // "Your baby is 7 weeks old" becomes "Your baby is 7 weeks old: say
    // this when you call."; on the birthday, "Your baby was born today: ...".
    words.call_note = words.headline + ": say this when you call.";
    words.heading = baby_section(months);
    const std::string section = words.heading;
    // "Read about birth to 2 months": the heading, lower-case after "about".
    words.control =
        "Read about " + std::string(1, static_cast<char>(section[0] | 0x20)) + section.substr(1);
    return words;
}

} // namespace cradle
