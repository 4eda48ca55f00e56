#include "runtime/calendar_service.h"

#include <chrono>
#include <ctime>

namespace cradle {

CivilDate CalendarService::today() {
    if (today_) return *today_;
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    if (localtime_r(&now, &local) == nullptr) return {};
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

} // namespace cradle
