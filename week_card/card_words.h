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
        child_health,     // Child health, from 2 years old
    };
    // Whether the card also offers the page for a pregnancy that ended in a
    // loss (from 42+0, when the card no longer knows what happened).
    bool offers_loss = false;
    // What the help screen says to tell a call handler, or empty:
    // "You are 32 weeks and 1 day pregnant: say this when you call."
    std::string call_note;
    std::string headline;  // "20 weeks and 3 days"
    std::string note;      // "Second trimester"
    std::string countdown; // "140 days to your due date"; empty when not said
    std::string control;   // "Open week 20"
    // The feature trace's line: "pregnancy 20+3", "baby 7w".
    std::string trace;
    Opens opens = Opens::week;
    int week = 0;
    // The week the reader is in, for the week list to mark; 0 for none
    // (before week 1, from 40+0, and for a baby).
    int your_week = 0;
    std::string heading;
};

// An age in completed months as years and months: "2 years and 3 months",
// "1 year and 1 month", "2 years".
std::string years_and_months(int completed_months);

// The heading of the Childbirth page that the card opens from 40+0.
inline constexpr const char* past_due_heading = "Your due date and going past it";
// The heading of Signs and symptoms that the card offers from 42+0.
inline constexpr const char* loss_heading = "If you lose a baby";

CardWords pregnancy_words(CivilDate due_date, CivilDate today);
// `birthday` is today or earlier.
CardWords baby_words(CivilDate birthday, CivilDate today);

// The Baby development section for an age in completed months.
const char* baby_section(int completed_months);

} // namespace cradle
