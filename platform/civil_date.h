#pragma once

namespace cradle {

// A day on the calendar, as the reader's clock names it: no time, no zone.
struct CivilDate {
    int year = 1970;
    int month = 1; // 1 to 12
    int day = 1;   // 1 to the month's length

    friend bool operator==(const CivilDate&, const CivilDate&) = default;
};

} // namespace cradle
