#include "reading/units_setting.h"

#include <optional>
#include <string>
#include <string_view>

namespace cradle {

namespace {

// As the kept file names them.
constexpr std::string_view metric_word = "metric";
constexpr std::string_view us_word = "us";

} // namespace

void UnitsSetting::start() {
    const std::optional<std::string> kept = platform().kept().get(kept_units);
    if (kept == metric_word) platform().region().set_units(Region::Units::metric);
    if (kept == us_word) platform().region().set_units(Region::Units::us);
    // The scene starts with the country's option marked.
    if (platform().region().units() != Region::Units::by_country) mark();
}

void UnitsSetting::by_country() { choose(Region::Units::by_country); }
void UnitsSetting::metric() { choose(Region::Units::metric); }
void UnitsSetting::us() { choose(Region::Units::us); }

// The country's units are the app's own: choosing them again removes what
// was kept.
void UnitsSetting::choose(Region::Units units) {
    platform().region().set_units(units);
    KeptValues& kept = platform().kept();
    const std::optional<std::string> was = kept.get(kept_units);
    if (units == Region::Units::by_country) {
        if (was) kept.erase(kept_units);
    } else {
        const std::string_view word = units == Region::Units::metric ? metric_word : us_word;
        if (was != word) kept.set(kept_units, word);
    }
    mark();
}

// The marks are shown after they are hidden, so that the one left shown is
// the setting's.
void UnitsSetting::mark() {
    const Region::Units units = platform().region().units();
    SceneObject* chosen = units == Region::Units::metric ? &metric_on
                          : units == Region::Units::us   ? &us_on
                                                         : &by_country_on;
    for (SceneObject* mark : {&by_country_on, &metric_on, &us_on})
        if (mark != chosen) mark->hide();
    chosen->show();
}

ComponentType UnitsSetting::registration() {
    return ComponentTable<UnitsSetting>("UnitsSetting")
        .start<&UnitsSetting::start>()
        .ref<&UnitsSetting::by_country_on>("by_country_on")
        .ref<&UnitsSetting::metric_on>("metric_on")
        .ref<&UnitsSetting::us_on>("us_on")
        .op<&UnitsSetting::by_country>("by_country")
        .op<&UnitsSetting::metric>("metric")
        .op<&UnitsSetting::us>("us");
}

} // namespace cradle
