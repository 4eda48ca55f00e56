#include "runtime/region_service.h"

namespace cradle {

void RegionService::set_country(std::string_view code) {
    if (code == country_) return;
    country_ = std::string(code);
    write_line(trace_, {"country ", country_.empty() ? std::string_view("none") : country_});
}

} // namespace cradle
