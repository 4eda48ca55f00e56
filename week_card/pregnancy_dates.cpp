#include "week_card/pregnancy_dates.h"

#include <charconv>
#include <cstdio>

namespace cradle {

namespace {

constexpr const char* month_names[] = {"January",   "February", "March",    "April",
                                       "May",       "June",     "July",     "August",
                                       "September", "October",  "November", "December"};

// Whole-number division that rounds down, for the days before 1970.
long floor_div(long a, long b) { return (a >= 0 ? a : a - (b - 1)) / b; }

} // namespace

bool is_leap_year(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int days_in_month(int year, int month) {
    constexpr int lengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 0;
    return month == 2 && is_leap_year(year) ? 29 : lengths[month - 1];
}

bool is_real_date(CivilDate date) {
    return date.day >= 1 && date.day <= days_in_month(date.year, date.month);
}

// Counted in 400-year eras of 146097 days, with the year taken to start on
// 1 March so that the leap day falls at the end of it.
long days_since_epoch(CivilDate date) {
    const long y = date.year - (date.month <= 2 ? 1 : 0);
    const long era = floor_div(y, 400);
    const long year_of_era = y - era * 400;
    const long month_from_march = date.month > 2 ? date.month - 3 : date.month + 9;
    const long day_of_year = (153 * month_from_march + 2) / 5 + date.day - 1;
    const long day_of_era = year_of_era * 365 + year_of_era / 4 - year_of_era / 100 + day_of_year;
    return era * 146097 + day_of_era - 719468;
}

CivilDate date_from_days(long days) {
    const long z = days + 719468;
    const long era = floor_div(z, 146097);
    const long day_of_era = z - era * 146097;
    const long year_of_era =
        (day_of_era - day_of_era / 1460 + day_of_era / 36524 - day_of_era / 146096) / 365;
    const long day_of_year = day_of_era - (365 * year_of_era + year_of_era / 4 - year_of_era / 100);
    const long month_from_march = (5 * day_of_year + 2) / 153;
    const int day = static_cast<int>(day_of_year - (153 * month_from_march + 2) / 5 + 1);
    const int month =
        static_cast<int>(month_from_march < 10 ? month_from_march + 3 : month_from_march - 9);
    const int year = static_cast<int>(year_of_era + era * 400 + (month <= 2 ? 1 : 0));
    return {year, month, day};
}

CivilDate add_days(CivilDate date, long days) {
    return date_from_days(days_since_epoch(date) + days);
}

long days_between(CivilDate from, CivilDate to) {
    return days_since_epoch(to) - days_since_epoch(from);
}

CivilDate add_months(CivilDate date, int months) {
    const int index = date.year * 12 + (date.month - 1) + months;
    const int year = static_cast<int>(floor_div(index, 12));
    const int month = index - year * 12 + 1;
    const int last = days_in_month(year, month);
    return {year, month, date.day < last ? date.day : last};
}

std::optional<CivilDate> parse_iso_date(std::string_view text) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
    auto number = [&](std::size_t at, std::size_t length, int& out) {
        for (std::size_t i = at; i < at + length; ++i) {
            if (text[i] < '0' || text[i] > '9') return false;
        }
        return std::from_chars(text.data() + at, text.data() + at + length, out).ec == std::errc();
    };
    CivilDate date;
    if (!number(0, 4, date.year) || !number(5, 2, date.month) || !number(8, 2, date.day))
        return std::nullopt;
    if (!is_real_date(date)) return std::nullopt;
    return date;
}

std::string iso_text(CivilDate date) {
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.year, date.month, date.day);
    return text;
}

const char* month_name(int month) {
    return month >= 1 && month <= 12 ? month_names[month - 1] : "";
}

std::string long_text(CivilDate date) {
    return std::to_string(date.day) + " " + month_name(date.month) + " " +
           std::to_string(date.year);
}

CivilDate due_date_from_period(CivilDate first_day_of_last_period) {
    return add_days(first_day_of_last_period, days_to_term);
}

PregnancyDay pregnancy_on(CivilDate due_date, CivilDate today) {
    PregnancyDay day;
    day.days_to_due = days_between(today, due_date);
    const long since_period = days_to_term - day.days_to_due;
    if (since_period < 0) {
        day.stage = PregnancyDay::Stage::before_week_1;
        return day;
    }
    day.weeks = static_cast<int>(since_period / 7);
    day.days = static_cast<int>(since_period % 7);
    if (day.weeks >= 42)
        day.stage = PregnancyDay::Stage::probably_born;
    else if (day.weeks >= 40)
        day.stage = PregnancyDay::Stage::past_due;
    else
        day.stage = PregnancyDay::Stage::weeks;
    return day;
}

// Weeks 1 to 12, 13 to 27 (to 27+6) and from 28 (NHS; ACOG the same).
int trimester(int completed_weeks) {
    if (completed_weeks <= 12) return 1;
    if (completed_weeks <= 27) return 2;
    return 3;
}

int completed_months(CivilDate from, CivilDate to) {
    int months = (to.year - from.year) * 12 + (to.month - from.month);
    // Not yet this month's anniversary: one month fewer.
    if (months > 0 && days_between(add_months(from, months), to) < 0) --months;
    return months;
}

std::optional<BabyAge> baby_age_on(CivilDate birthday, CivilDate today) {
    const long days = days_between(birthday, today);
    if (days < 0) return std::nullopt;
    if (days < 7) return BabyAge{BabyAge::Unit::days, static_cast<int>(days)};
    if (days < 8 * 7) return BabyAge{BabyAge::Unit::weeks, static_cast<int>(days / 7)};
    return BabyAge{BabyAge::Unit::months, completed_months(birthday, today)};
}

DateRange due_date_range(CivilDate today) {
    return {add_months(today, -3 * 12), add_months(today, 10)};
}

DateRange birthday_range(CivilDate today) { return {add_months(today, -5 * 12), today}; }

bool in_range(CivilDate date, DateRange range) {
    return days_between(range.earliest, date) >= 0 && days_between(date, range.latest) >= 0;
}

CivilDate clamp_to(CivilDate date, DateRange range) {
    // Never outside the years a date is written with four digits, whatever
    // day the run takes as today: what is kept must read back.
    const DateRange writable{{1, 1, 1}, {9999, 12, 31}};
    if (days_between(writable.earliest, range.earliest) < 0) range.earliest = writable.earliest;
    if (days_between(range.latest, writable.latest) < 0) range.latest = writable.latest;
    if (days_between(range.earliest, date) < 0) return range.earliest;
    if (days_between(date, range.latest) < 0) return range.latest;
    return date;
}

} // namespace cradle
