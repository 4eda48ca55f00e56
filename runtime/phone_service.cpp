#include "runtime/phone_service.h"

#include "platform/phone_number.h"

namespace cradle {

bool PhoneService::device_can_dial() const {
    return device_ != nullptr ? device_->can_dial() : can_dial_;
}

bool PhoneService::can_dial() {
    const bool can = device_can_dial();
    write_line(trace_, {can ? "can-dial yes" : "can-dial no"});
    return can;
}

// The loader has checked every number the scene gives; the check here keeps
// anything else from reaching the device's dialler.
void PhoneService::dial(std::string_view number) {
    if (!device_can_dial() || !phone_number_problem(number).empty()) return;
    write_line(trace_, {"dial ", number});
    if (device_ != nullptr) device_->dial(number);
}

} // namespace cradle
