#pragma once

#include <string_view>

#include "platform/services.h"
#include "runtime/trace.h"

namespace cradle {

// Whether the app may dial and the calls it places, through a device that
// places them; without one (headless), calls are only traced.
class PhoneService final : public Phone {
public:
    explicit PhoneService(TraceSink& trace) : trace_(trace) {}

    bool can_dial() override;
    void dial(std::string_view number) override;

    void use_device(Phone* device) { device_ = device; }
    // What can_dial() answers while there is no device.
    void set_can_dial(bool can) { can_dial_ = can; }

private:
    bool device_can_dial() const;

    TraceSink& trace_;
    Phone* device_ = nullptr;
    bool can_dial_ = false;
};

} // namespace cradle
