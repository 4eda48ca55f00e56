#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/services.h"
#include "runtime/scene/scene_graph.h"
#include "runtime/scene/week_sizes.h"
#include "runtime/trace.h"

namespace cradle {

// The reader's country, the device's locale, and the words `graph`'s pages
// show for their placeholders: the size table's figures (`figures`) in the
// units the country and the reader's choice give. A change of country
// writes one `country` line, a change of units one `units` line.
class RegionService final : public Region {
public:
    RegionService(TraceSink& trace, SceneGraph& graph, const std::vector<SizeFigure>& figures)
        : trace_(trace), graph_(graph), figures_(figures) {}

    std::string country() override { return country_; }
    void set_country(std::string_view code) override;
    std::string system_locale() override { return system_locale_; }
    void set_placeholder_words(std::string_view name, std::string_view words) override {
        graph_.set_placeholder_words(name, words);
    }

    void set_units(Units units) override;
    Units units() override { return units_; }

    // The device's language and region setting; none unless set.
    void set_system_locale(std::string locale) { system_locale_ = std::move(locale); }

private:
    // The figures in the units that stand now, when those changed.
    void give_figures();

    TraceSink& trace_;
    SceneGraph& graph_;
    const std::vector<SizeFigure>& figures_;
    Units units_ = Units::by_country;
    // What the pages' figures read as: both, as the loader read them.
    FigureUnits given_ = FigureUnits::both;
    std::string country_;
    std::string system_locale_;
};

} // namespace cradle
