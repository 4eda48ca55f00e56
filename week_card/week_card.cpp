#include "week_card/week_card.h"

#include "week_card/pregnancy_dates.h"

namespace cradle {

namespace {

constexpr const char* invite_headline = "How far along are you?";
constexpr const char* invite_note =
    "See your week of pregnancy or your baby's age, and open its page in one tap.";

} // namespace

void WeekCard::start() {
    KeptValues& kept = platform().kept();
    remembering_ = kept.get(kept_remember) == std::optional<std::string>("yes");
    if (!remembering_) return;
    remember_note.show();
    // A kept date that is not a date, or no longer one the card takes, is
    // treated as never kept.
    const CivilDate today = platform().calendar().today();
    auto kept_date = [&](const char* name, DateRange range) -> std::optional<CivilDate> {
        const std::optional<std::string> text = kept.get(name);
        const std::optional<CivilDate> date = text ? parse_iso_date(*text) : std::nullopt;
        if (!date || !in_range(*date, range)) return std::nullopt;
        return date;
    };
    due_date_ = kept_date(kept_due_date, due_date_range(today));
    if (!due_date_) birthday_ = kept_date(kept_birthday, birthday_range(today));
    if (due_date_ || birthday_) refresh();
}

// The card counts from today, so a new day (an app left open overnight)
// says it again.
void WeekCard::frame() {
    if (!due_date_ && !birthday_) return;
    if (said_on_ && *said_on_ == platform().calendar().today()) return;
    refresh();
}

void WeekCard::refresh() {
    const CivilDate today = platform().calendar().today();
    said_on_ = today;
    if (!due_date_ && !birthday_) {
        headline.set_text(invite_headline);
        note.set_text(invite_note);
        countdown.hide();
        open_control.hide();
        set_controls.hide();
        add_control.show();
        words_ = CardWords{};
        show_help_note();
        mark_week(0);
        // Only a card that said something has anything to take back.
        if (!said_.empty() && said_ != "week-card empty") {
            said_ = "week-card empty";
            platform().feature_trace().write(said_);
        }
        return;
    }
    words_ = due_date_ ? pregnancy_words(*due_date_, today) : baby_words(*birthday_, today);
    headline.set_text(words_.headline);
    note.set_text(words_.note);
    if (words_.countdown.empty()) {
        countdown.hide();
    } else {
        countdown.set_text(words_.countdown);
        countdown.show();
    }
    open_control.set_text(words_.control);
    open_control.show();
    set_controls.show();
    add_control.hide();
    show_help_note();
    mark_week(words_.your_week);
    if (words_.trace != said_) {
        said_ = words_.trace;
        platform().feature_trace().write(said_);
    }
}

// Each shown and hidden only as it changes, so that a card that never knew
// a date adds no steps to the trace.
void WeekCard::show_help_note() {
    if (words_.offers_loss != loss_offered_) {
        loss_offered_ = words_.offers_loss;
        if (loss_offered_)
            loss_control.show();
        else
            loss_control.hide();
    }
    if (words_.call_note == call_note_) return;
    if (words_.call_note.empty()) {
        help_note.hide();
    } else {
        help_note.set_text(words_.call_note);
        if (call_note_.empty()) help_note.show();
    }
    call_note_ = words_.call_note;
}

void WeekCard::add() { open_entry(Kind::due_date); }

void WeekCard::change() { open_entry(birthday_ ? Kind::birthday : Kind::due_date); }

// Through the guide's own operations, so that the page opens exactly as
// its topic control and its week selector open it.
void WeekCard::open() {
    if (!due_date_ && !birthday_) return;
    Operations& operations = platform().operations();
    switch (words_.opens) {
    case CardWords::Opens::week:
        operations.call(guide, "WeekByWeek_Buttn");
        operations.call(weeks, "Week" + std::to_string(words_.week) + "Button");
        break;
    case CardWords::Opens::childbirth:
        operations.call(guide, "ChildBirth_Button");
        childbirth_page.scroll_to_heading(words_.heading);
        break;
    case CardWords::Opens::baby_development:
        operations.call(guide, "BabyDvelopment_Button");
        baby_page.scroll_to_heading(words_.heading);
        break;
    case CardWords::Opens::child_health: operations.call(guide, "ChildHealth_Button"); break;
    case CardWords::Opens::birthday_entry: open_entry(Kind::birthday); break;
    }
}

// Only while the card offers it, as its control is shown only then.
void WeekCard::open_loss() {
    if (!words_.offers_loss) return;
    platform().operations().call(guide, "Symptoms_Button");
    loss_page.scroll_to_heading(loss_heading);
}

// The reader's week's selector gives way to the one that says so, drawn
// marked; only a change touches the list, so a card without a week adds
// nothing to the trace.
void WeekCard::mark_week(int week) {
    if (week < 0 || week > weeks_with_pages) week = 0;
    if (week == marked_week_) return;
    if (marked_week_ != 0) {
        your_week_selectors[marked_week_ - 1].hide();
        week_selectors[marked_week_ - 1].show();
    }
    if (week != 0) {
        week_selectors[week - 1].hide();
        your_week_selectors[week - 1].show();
    }
    marked_week_ = week;
}

} // namespace cradle
