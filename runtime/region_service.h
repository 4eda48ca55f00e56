#pragma once

#include <string>
#include <string_view>

#include "platform/services.h"
#include "runtime/scene/scene_graph.h"
#include "runtime/trace.h"

namespace cradle {

// The reader's country, the device's locale, and the words `graph`'s pages
// show for their placeholders. A change of country writes one `country` line.
class RegionService final : public Region {
public:
    RegionService(TraceSink& trace, SceneGraph& graph) : trace_(trace), graph_(graph) {}

    std::string country() override { return country_; }
    void set_country(std::string_view code) override;
    std::string system_locale() override { return system_locale_; }
    void set_placeholder_words(std::string_view name, std::string_view words) override {
        graph_.set_placeholder_words(name, words);
    }

    // The device's language and region setting; none unless set.
    void set_system_locale(std::string locale) { system_locale_ = std::move(locale); }

private:
    TraceSink& trace_;
    SceneGraph& graph_;
    std::string country_;
    std::string system_locale_;
};

} // namespace cradle
