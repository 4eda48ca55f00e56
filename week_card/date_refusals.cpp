#include "week_card/date_refusals.h"

namespace cradle {

namespace {

// Past 42 weeks after the due date a pregnancy has ended, however it ended:
// the card asks for the birthday rather than count on.
constexpr long most_days_past_due = 42 * 7;

constexpr const char* born_instead = " If your baby has been born, choose Baby's birthday.";

} // namespace

DateRange entry_range(DateKind kind, CivilDate today) {
    const DateRange due{add_days(today, -most_days_past_due), due_date_range(today).latest};
    switch (kind) {
    case DateKind::due_date: return due;
    case DateKind::period: return {add_days(due.earliest, -days_to_term), today};
    case DateKind::birthday: return birthday_range(today);
    }
    return due;
}

std::string date_refusal(DateKind kind, CivilDate date, CivilDate today) {
    const DateRange range = entry_range(kind, today);
    const bool too_early = days_between(range.earliest, date) < 0;
    const bool too_late = days_between(date, range.latest) < 0;
    if (!too_early && !too_late) return {};
    switch (kind) {
    case DateKind::due_date:
        if (too_early)
            return std::string("That due date is more than 42 weeks ago.") + born_instead;
        return "That due date is more than 10 months away. Please check the year.";
    case DateKind::period:
        if (too_early)
            return std::string("That is too long ago for this pregnancy.") + born_instead;
        return "That day is still to come. Your last period started today or before.";
    case DateKind::birthday:
        if (too_early) return "The card follows a child up to 5 years old. Please check the year.";
        return "That day is still to come. A birthday is today or before.";
    }
    return {};
}

} // namespace cradle
