#pragma once

#include <string>

#include "platform/civil_date.h"

namespace cradle {

// What the week card says on one day, and where its one control leads.
struct CardWords {
    enum class Opens {
        week,             // the week-by-week page of `week`
        childbirth,       // Childbirth, at `heading`
        birthday_entry,   // the date entry, ready for the baby's birthday
        baby_development, // Baby development, at `heading`
    };
    std::string headline;  // "20 weeks and 3 days"
    std::string note;      // "Second trimester"
    std::string countdown; // "140 days to your due date"; empty when not said
    std::string control;   // "Open week 20"
    // The feature trace's line: "pregnancy 20+3", "baby 7w".
    std::string trace;
    Opens opens = Opens::week;
    int week = 0;
    std::string heading;
};

// The heading of the Childbirth page that the card opens from 40+0.
inline constexpr const char* past_due_heading = "Your due date and going past it";

CardWords pregnancy_words(CivilDate due_date, CivilDate today);
// `birthday` is today or earlier.
CardWords baby_words(CivilDate birthday, CivilDate today);

// The Baby development section for an age in completed months.
const char* baby_section(int completed_months);

} // namespace cradle
