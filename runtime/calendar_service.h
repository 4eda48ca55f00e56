#pragma once

#include <optional>

#include "platform/services.h"

namespace cradle {

// Today from the system clock in the local time zone, or a day fixed for
// tests and screenshots.
class CalendarService final : public Calendar {
public:
    CivilDate today() override;
    void set_today(CivilDate today) { today_ = today; }

private:
    std::optional<CivilDate> today_;
};

} // namespace cradle
