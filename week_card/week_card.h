#pragma once

#include <array>
#include <optional>
#include <string>

#include "platform/component.h"
#include "platform/registration.h"
#include "week_card/card_words.h"
#include "week_card/date_refusals.h"
#include "week_card/typed_date.h"

namespace cradle {

// The card at the top of the home menu that knows how far along the reader
// is: from a due date (or the first day of the last period) the weeks and
// days, the trimester and the days to the due date, with one control that
// opens that week's page; from a baby's birthday the baby's age and the
// matching part of Baby development, and from 2 years Child health. The date
// is typed in the reader's own order or moved with steppers; one the card
// cannot take is refused with a sentence that says why. Nothing is kept on
// the device unless the reader turns on "Remember on this device"; Forget
// asks first, erases it all, and offers to undo it.
class WeekCard : public Component {
public:
    // The summary: what the card says, and its controls.
    SceneObject summary;
    SceneObject headline;
    SceneObject note;
    SceneObject countdown;
    SceneObject open_control;
    SceneObject add_control;
    SceneObject set_controls;
    // The date entry, shown instead of the summary.
    SceneObject entry;
    // The date as typed, the day it reads as (in words), and why the card
    // will not take it.
    SceneObject typed_date;
    SceneObject entry_date;
    SceneObject entry_problem;
    // Each shown only while its kind of date is chosen (the options draw
    // chosen by them).
    SceneObject due_date_note;
    SceneObject period_note;
    SceneObject birthday_note;
    SceneObject remember_note;
    // Shown from 42+0: opens the page for a pregnancy that ended in a loss.
    SceneObject loss_control;
    // On the help screen: what to tell a call handler, shown while the card
    // knows the week or the baby's age.
    SceneObject help_note;
    // Forget's question, shown instead of the summary, and the line offering
    // to undo it, shown above the summary once it is done.
    SceneObject forget_question;
    SceneObject undo_note;
    // The week list's selectors, weeks 1 to 39, and beside each the one
    // that stands in for it while that week is the reader's.
    static constexpr int weeks_with_pages = 39;
    std::array<SceneObject, weeks_with_pages> week_selectors;
    std::array<SceneObject, weeks_with_pages> your_week_selectors;
    // The pages the card opens at a heading.
    SceneObject childbirth_page;
    SceneObject baby_page;
    SceneObject loss_page;
    // The components whose operations open the pages, by their scene ids.
    std::string guide = "Main";
    std::string weeks = "Weeks";

    void start();
    void frame();

    void add();
    void open();
    void open_loss();
    void change();
    void forget();
    void confirm_forget();
    void cancel_forget();
    void undo_forget();
    void choose_due_date();
    void choose_period();
    void choose_birthday();
    void day_earlier();
    void day_later();
    void month_earlier();
    void month_later();
    void year_earlier();
    void year_later();
    void remember();
    void typed();
    void done();
    void cancel();

    static ComponentType registration();

    // The names of the kept values.
    static constexpr const char* kept_due_date = "due-date";
    static constexpr const char* kept_birthday = "birthday";
    static constexpr const char* kept_remember = "remember";

private:
    using Kind = DateKind;

    void open_entry(Kind kind);
    void choose(Kind kind);
    void step(int days, int months);
    void show_draft();
    void show_problem(const std::string& problem);
    void hide_problem();
    void close_entry();
    DateOrder order();
    void mark_week(int week);
    void drop_undo();
    // Says what the card says today, and writes the trace line when it changed.
    void refresh();
    void show_help_note();
    void keep_date();
    void forget_kept();

    std::optional<CivilDate> due_date_;
    std::optional<CivilDate> birthday_;
    Kind kind_ = Kind::due_date;
    CivilDate draft_;
    bool remembering_ = false;
    CardWords words_;
    std::string said_;
    // What the help screen's note says now, and whether the loss control
    // is shown; the scene starts both hidden.
    std::string call_note_;
    bool loss_offered_ = false;
    std::optional<CivilDate> said_on_;
    bool problem_shown_ = false;
    // The week the list marks now, 0 for none.
    int marked_week_ = 0;
    // What Forget took, for Undo to put back, while its line is shown.
    struct Forgotten {
        std::optional<CivilDate> due_date;
        std::optional<CivilDate> birthday;
        bool remembering = false;
    };
    std::optional<Forgotten> forgotten_;
};

} // namespace cradle
