#include "help/get_help.h"

#include "platform/phone_number.h"

namespace cradle {

void GetHelp::open() {
    // Asked each time: whether calls can be placed is the device's to say.
    if (platform().phone().can_dial())
        dial_controls.show();
    else
        dial_controls.hide();
    layer.show();
}

// The dial controls go back to hidden, as the scene starts them, so that
// opening and closing leave every flag as it was.
void GetHelp::close() {
    layer.hide();
    dial_controls.hide();
}

void GetHelp::dial_uk_emergency() { dial(uk_emergency); }
void GetHelp::dial_uk_urgent() { dial(uk_urgent); }
void GetHelp::dial_us_emergency() { dial(us_emergency); }

// A number the scene left out dials nothing; the page still shows it.
void GetHelp::dial(const std::string& number) {
    if (number.empty()) return;
    Phone& phone = platform().phone();
    if (phone.can_dial()) phone.dial(number);
}

ComponentType GetHelp::registration() {
    return ComponentTable<GetHelp>("GetHelp")
        .ref<&GetHelp::layer>("layer")
        .ref<&GetHelp::dial_controls>("dial_controls")
        .value<&GetHelp::uk_emergency>("uk_emergency", phone_number_problem)
        .value<&GetHelp::uk_urgent>("uk_urgent", phone_number_problem)
        .value<&GetHelp::us_emergency>("us_emergency", phone_number_problem)
        .op<&GetHelp::open>("open")
        .op<&GetHelp::close>("close")
        .op<&GetHelp::dial_uk_emergency>("dial_uk_emergency")
        .op<&GetHelp::dial_uk_urgent>("dial_uk_urgent")
        .op<&GetHelp::dial_us_emergency>("dial_us_emergency");
}

} // namespace cradle
