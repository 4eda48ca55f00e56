#pragma once

#include <string>

#include "platform/civil_date.h"
#include "week_card/pregnancy_dates.h"

namespace cradle {

// Which date the reader is giving the card.
enum class DateKind { due_date, period, birthday };

// The dates the entry takes as `kind` on `today`, what its steppers stay
// within: a due date from 42 weeks gone to 10 months ahead, a last period
// from the one such a due date counts from to today, a birthday from 5
// years back to today.
DateRange entry_range(DateKind kind, CivilDate today);

// The sentence that says why the entry will not take `date` as `kind` on
// `today`, or empty when `date` is in entry_range().
std::string date_refusal(DateKind kind, CivilDate date, CivilDate today);

} // namespace cradle
