// What the scene gives the week card, and what it checks of the components
// the card opens pages through.
#include <string>
#include <utility>
#include <vector>

#include "week_card/week_card.h"

namespace cradle {

namespace {

// The operations the card opens pages through: the guide's and the week
// pages' own. A component that lacks one would be called in vain, without a
// word, so the scene is refused where it names it.
std::vector<ComponentType::ValueProblem> guide_problems(std::string_view component,
                                                        const ComponentType::SceneNames& scene) {
    for (const char* op : {"WeekByWeek_Buttn", "ChildBirth_Button", "BabyDvelopment_Button",
                           "Symptoms_Button", "ChildHealth_Button"}) {
        if (!scene.has_operation(component, op))
            return {{0, "'" + std::string(component) + "' has no operation '" + op +
                            "', which the card opens its pages with"}};
    }
    return {};
}

std::vector<ComponentType::ValueProblem> weeks_problems(std::string_view component,
                                                        const ComponentType::SceneNames& scene) {
    for (int week = 1; week <= 39; ++week) {
        const std::string op = "Week" + std::to_string(week) + "Button";
        if (!scene.has_operation(component, op))
            return {{0, "'" + std::string(component) + "' has no operation '" + op +
                            "', which the card opens week " + std::to_string(week) + " with"}};
    }
    return {};
}

// "week1" to "week39" and "your_week1" to "your_week39".
template <std::size_t... Index>
void add_week_selectors(ComponentTable<WeekCard>& table, std::index_sequence<Index...>) {
    (table.ref_at<&WeekCard::week_selectors, Index>("week" + std::to_string(Index + 1)), ...);
    (table.ref_at<&WeekCard::your_week_selectors, Index>("your_week" + std::to_string(Index + 1)),
     ...);
}

} // namespace

ComponentType WeekCard::registration() {
    ComponentTable<WeekCard> table("WeekCard");
    add_week_selectors(table, std::make_index_sequence<weeks_with_pages>());
    return table.start<&WeekCard::start>()
        .frame<&WeekCard::frame>()
        .ref<&WeekCard::summary>("summary")
        .ref<&WeekCard::headline>("headline")
        .ref<&WeekCard::note>("note")
        .ref<&WeekCard::countdown>("countdown")
        .ref<&WeekCard::open_control>("open_control")
        .ref<&WeekCard::add_control>("add_control")
        .ref<&WeekCard::set_controls>("set_controls")
        .ref<&WeekCard::entry>("entry")
        .ref<&WeekCard::typed_date>("typed_date")
        .ref<&WeekCard::entry_date>("entry_date")
        .ref<&WeekCard::entry_problem>("entry_problem")
        .ref<&WeekCard::due_date_note>("due_date_note")
        .ref<&WeekCard::period_note>("period_note")
        .ref<&WeekCard::birthday_note>("birthday_note")
        .ref<&WeekCard::remember_note>("remember_note")
        .ref<&WeekCard::loss_control>("loss_control")
        .ref<&WeekCard::help_note>("help_note")
        .ref<&WeekCard::forget_question>("forget_question")
        .ref<&WeekCard::undo_note>("undo_note")
        .ref<&WeekCard::childbirth_page>("childbirth_page")
        .ref<&WeekCard::loss_page>("loss_page")
        .ref<&WeekCard::baby_page>("baby_page")
        .value<&WeekCard::guide>("guide", guide_problems)
        .value<&WeekCard::weeks>("weeks", weeks_problems)
        .op<&WeekCard::add>("add")
        .op<&WeekCard::open>("open")
        .op<&WeekCard::open_loss>("open_loss")
        .op<&WeekCard::change>("change")
        .op<&WeekCard::forget>("forget")
        .op<&WeekCard::confirm_forget>("confirm_forget")
        .op<&WeekCard::cancel_forget>("cancel_forget")
        .op<&WeekCard::undo_forget>("undo_forget")
        .op<&WeekCard::choose_due_date>("choose_due_date")
        .op<&WeekCard::choose_period>("choose_period")
        .op<&WeekCard::choose_birthday>("choose_birthday")
        .op<&WeekCard::day_earlier>("day_earlier")
        .op<&WeekCard::day_later>("day_later")
        .op<&WeekCard::month_earlier>("month_earlier")
        .op<&WeekCard::month_later>("month_later")
        .op<&WeekCard::year_earlier>("year_earlier")
        .op<&WeekCard::year_later>("year_later")
        .op<&WeekCard::remember>("remember")
        .op<&WeekCard::typed>("typed")
        .op<&WeekCard::done>("done")
        .op<&WeekCard::cancel>("cancel");
}

} // namespace cradle
