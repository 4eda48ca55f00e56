#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/civil_date.h"

namespace cradle {

// Calendar sums for the week card, on the proleptic Gregorian calendar: whole
// days between civil dates, with no time of day and no time zone.

bool is_leap_year(int year);
// 28 to 31; 0 for a month outside 1 to 12.
int days_in_month(int year, int month);
bool is_real_date(CivilDate date);

// Days since 1970-01-01 (negative before it).
long days_since_epoch(CivilDate date);
CivilDate date_from_days(long days);
CivilDate add_days(CivilDate date, long days);
// `to` minus `from`, in days: positive when `to` is later.
long days_between(CivilDate from, CivilDate to);
// The same day `months` months on (or back), on the month's last day when
// it is shorter: 31 January plus one month is 28 or 29 February.
CivilDate add_months(CivilDate date, int months);

// "2027-05-01"; nothing for anything else, or a day that does not exist.
std::optional<CivilDate> parse_iso_date(std::string_view text);
std::string iso_text(CivilDate date);
// "1 May 2027".
std::string long_text(CivilDate date);
const char* month_name(int month);

// A pregnancy lasts 280 days from the first day of the last period to the
// due date: 40+0 is the due date itself.
constexpr int days_to_term = 280;
CivilDate due_date_from_period(CivilDate first_day_of_last_period);

// Where a pregnancy is on one day.
struct PregnancyDay {
    enum class Stage {
        before_week_1, // the period it counts from is still to come
        weeks,         // 0+0 to 39+6
        past_due,      // 40+0 to 41+6: the due date is today or gone
        probably_born, // 42+0 or later: more than two weeks past the due date
    };
    Stage stage = Stage::weeks;
    int weeks = 0; // completed weeks; 0 before week 1
    int days = 0;  // and days, 0 to 6
    // Days from today to the due date: negative once it has gone.
    long days_to_due = 0;
};
PregnancyDay pregnancy_on(CivilDate due_date, CivilDate today);

// 1, 2 or 3 by the NHS's weeks: the first to the end of week 12 (12+6), the
// second weeks 13 to 26, the third from week 27.
int trimester(int completed_weeks);

// A baby's age on one day, in the unit the card says it in: days in the
// first week, weeks under 8 weeks, then completed months.
struct BabyAge {
    enum class Unit { days, weeks, months };
    Unit unit = Unit::days;
    int count = 0;
};
// Nothing for a birthday after `today`.
std::optional<BabyAge> baby_age_on(CivilDate birthday, CivilDate today);
// Whole months from `from` to `to`: a month is complete on the same day of
// the month, or on the month's last day when it has no such day.
int completed_months(CivilDate from, CivilDate to);

// The dates the card takes, from the earliest to the latest day.
struct DateRange {
    CivilDate earliest;
    CivilDate latest;
};
// A due date from 3 years back to 10 months ahead.
DateRange due_date_range(CivilDate today);
// A birthday from 5 years back to today.
DateRange birthday_range(CivilDate today);
bool in_range(CivilDate date, DateRange range);
// `date` within `range`, and within the years 0001 to 9999 in any case.
CivilDate clamp_to(CivilDate date, DateRange range);

} // namespace cradle
