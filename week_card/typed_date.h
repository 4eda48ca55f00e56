#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/civil_date.h"

namespace cradle {

// The order a reader writes a date's numbers in.
enum class DateOrder {
    day_first,   // 23/05/2027: most of the world, the UK, Ireland, Canada, Australia, NZ
    month_first, // 05/23/2027: the US
    // No country known: 23/05/2027 and 05/23/2027 are each plain, but 05/03/2027
    // could be either, so it is asked about rather than guessed.
    unknown,
};

// "US" writes the month first; any other country the day; no country, unknown.
DateOrder date_order_for(std::string_view country);

// What a typed date reads as: the day, or a sentence saying what is wrong.
struct TypedDate {
    std::optional<CivilDate> date;
    std::string problem; // empty when `date` is set
};

// Reads "23/05/2027", "23.05.2027", "2027-05-23", "23 May 2027", "May 23,
// 2027", "23rd Sept 2027" and "Sunday 23 May 2027" (a weekday before it is
// passed over). A month is its name or the name's first three letters or
// more, in any case; the year has all four digits.
TypedDate read_typed_date(std::string_view text, DateOrder order);

// "Sunday", for any date.
const char* weekday_name(CivilDate date);
// "Sunday 23 May 2027", or in the US "Sunday, May 23, 2027".
std::string date_in_words(CivilDate date, DateOrder order);

} // namespace cradle
