#include "runtime/region_service.h"

namespace cradle {

namespace {

std::string_view units_name(Region::Units units) {
    switch (units) {
    case Region::Units::by_country: return "by-country";
    case Region::Units::metric: return "metric";
    case Region::Units::us: return "us";
    }
    return "by-country";
}

} // namespace

void RegionService::set_country(std::string_view code) {
    if (code == country_) return;
    country_ = std::string(code);
    write_line(trace_, {"country ", country_.empty() ? std::string_view("none") : country_});
    give_figures();
}

void RegionService::set_units(Units units) {
    if (units == units_) return;
    units_ = units;
    write_line(trace_, {"units ", units_name(units_)});
    give_figures();
}

void RegionService::give_figures() {
    FigureUnits wanted = FigureUnits::both;
    if (units_ == Units::metric) wanted = FigureUnits::metric;
    if (units_ == Units::us) wanted = FigureUnits::us;
    if (units_ == Units::by_country && !country_.empty())
        wanted = country_ == "US" ? FigureUnits::us : FigureUnits::metric;
    if (wanted == given_) return;
    given_ = wanted;
    for (const SizeFigure& figure : figures_)
        graph_.set_placeholder_words(figure.name, figure_words(figure, wanted));
}

} // namespace cradle
