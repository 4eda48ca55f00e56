// Forget: asked once, then everything the card knew goes, from the device
// too, with a line that offers to put it all back as it was.
#include "week_card/week_card.h"

#include "week_card/pregnancy_dates.h"

namespace cradle {

void WeekCard::forget() {
    drop_undo();
    summary.hide();
    forget_question.show();
}

void WeekCard::cancel_forget() {
    forget_question.hide();
    summary.show();
}

void WeekCard::confirm_forget() {
    forgotten_ = Forgotten{due_date_, birthday_, remembering_};
    due_date_.reset();
    birthday_.reset();
    remembering_ = false;
    remember_note.hide();
    forget_kept();
    forget_question.hide();
    summary.show();
    undo_note.show();
    refresh();
}

void WeekCard::undo_forget() {
    if (!forgotten_) return;
    due_date_ = forgotten_->due_date;
    birthday_ = forgotten_->birthday;
    remembering_ = forgotten_->remembering;
    if (remembering_) {
        remember_note.show();
        keep_date();
    }
    drop_undo();
    refresh();
}

// Once the reader goes on to give a date, what was forgotten stays so.
void WeekCard::drop_undo() {
    if (!forgotten_) return;
    forgotten_.reset();
    undo_note.hide();
}

// Only one date is kept at a time: a birthday replaces the due date.
void WeekCard::keep_date() {
    KeptValues& kept = platform().kept();
    if (due_date_) {
        kept.set(kept_due_date, iso_text(*due_date_));
        kept.erase(kept_birthday);
    } else if (birthday_) {
        kept.set(kept_birthday, iso_text(*birthday_));
        kept.erase(kept_due_date);
    }
    kept.set(kept_remember, "yes");
}

void WeekCard::forget_kept() {
    KeptValues& kept = platform().kept();
    kept.erase(kept_due_date);
    kept.erase(kept_birthday);
    kept.erase(kept_remember);
}

} // namespace cradle
