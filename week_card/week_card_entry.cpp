// The date entry: which date it is, the date typed or moved by the steppers,
// and Done, which takes it only when the card can count from it.
#include "week_card/week_card.h"

#include "week_card/pregnancy_dates.h"

namespace cradle {

namespace {

bool blank(const std::string& text) { return text.find_first_not_of(' ') == std::string::npos; }

} // namespace

void WeekCard::open_entry(Kind kind) {
    const CivilDate today = platform().calendar().today();
    drop_undo();
    kind_ = kind;
    if (kind == Kind::birthday && birthday_)
        draft_ = *birthday_;
    else if (kind == Kind::due_date && due_date_)
        draft_ = *due_date_;
    else
        draft_ = today;
    if (!typed_date.text().empty()) typed_date.set_text("");
    hide_problem();
    choose(kind);
    summary.hide();
    entry.show();
}

void WeekCard::choose(Kind kind) {
    kind_ = kind;
    // The chosen option draws chosen while its note shows.
    if (kind == Kind::due_date)
        due_date_note.show();
    else
        due_date_note.hide();
    if (kind == Kind::period)
        period_note.show();
    else
        period_note.hide();
    if (kind == Kind::birthday)
        birthday_note.show();
    else
        birthday_note.hide();
    // What is typed stays as typed: Done says if it does not fit the new kind.
    if (blank(typed_date.text()))
        step(0, 0);
    else
        hide_problem();
}

void WeekCard::choose_due_date() { choose(Kind::due_date); }
void WeekCard::choose_period() { choose(Kind::period); }
void WeekCard::choose_birthday() { choose(Kind::birthday); }

void WeekCard::day_earlier() { step(-1, 0); }
void WeekCard::day_later() { step(1, 0); }
void WeekCard::month_earlier() { step(0, -1); }
void WeekCard::month_later() { step(0, 1); }
void WeekCard::year_earlier() { step(0, -12); }
void WeekCard::year_later() { step(0, 12); }

// Days roll over into the next month and months into the next year; a
// month or year step keeps the day where the month has it, else takes the
// month's last. The date never leaves the range of its kind, so the
// steppers never offer a day that Done refuses. A step goes on
// from a typed date, and the field empties, as it no longer says the date.
void WeekCard::step(int days, int months) {
    const DateRange range = entry_range(kind_, platform().calendar().today());
    draft_ = clamp_to(add_months(add_days(draft_, days), months), range);
    if (!typed_date.text().empty()) typed_date.set_text("");
    hide_problem();
    show_draft();
}

// Run on every change to the field: the day it reads as so far, in words,
// so the reader sees which day it took. What is wrong waits for Done, not
// to scold a date half typed.
void WeekCard::typed() {
    hide_problem();
    const std::string text = typed_date.text();
    if (blank(text)) return;
    const TypedDate read = read_typed_date(text, order());
    if (!read.date) return;
    draft_ = *read.date;
    show_draft();
}

void WeekCard::show_draft() { entry_date.set_text(date_in_words(draft_, order())); }

DateOrder WeekCard::order() { return date_order_for(platform().region().country()); }

// The sentence takes the day's line, so that Done stays where it was seen.
void WeekCard::show_problem(const std::string& problem) {
    if (!problem_shown_) entry_date.hide();
    entry_problem.set_text(problem);
    if (!problem_shown_) entry_problem.show();
    problem_shown_ = true;
}

void WeekCard::hide_problem() {
    if (!problem_shown_) return;
    entry_problem.hide();
    entry_date.show();
    problem_shown_ = false;
}

// Nothing changes, and nothing is kept, until the date is one the card takes.
void WeekCard::done() {
    const std::string text = typed_date.text();
    if (!blank(text)) {
        const TypedDate read = read_typed_date(text, order());
        if (!read.date) {
            show_problem(read.problem);
            return;
        }
        draft_ = *read.date;
        show_draft();
    }
    const std::string refused = date_refusal(kind_, draft_, platform().calendar().today());
    if (!refused.empty()) {
        show_problem(refused);
        return;
    }
    if (kind_ == Kind::birthday) {
        birthday_ = draft_;
        due_date_.reset();
    } else {
        due_date_ = kind_ == Kind::period
                        ? clamp_to(due_date_from_period(draft_), due_date_range(draft_))
                        : draft_;
        birthday_.reset();
    }
    if (remembering_) keep_date();
    close_entry();
    refresh();
}

void WeekCard::cancel() { close_entry(); }

void WeekCard::close_entry() {
    hide_problem();
    entry.hide();
    summary.show();
}

void WeekCard::remember() {
    remembering_ = !remembering_;
    if (remembering_) {
        remember_note.show();
        keep_date();
    } else {
        remember_note.hide();
        forget_kept();
    }
}

} // namespace cradle
