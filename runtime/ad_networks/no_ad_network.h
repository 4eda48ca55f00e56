#pragma once

#include <vector>

#include "runtime/ad_networks/ad_network.h"

namespace cradle {

// The network of a build without ads: every call the app makes is taken and
// traced as any network traces it, and nothing ever loads, so no banner is
// shown, no room is kept for one, and no interstitial ever covers the screen.
class NoAdNetwork final : public UnsteeredAdNetwork {
public:
    explicit NoAdNetwork(TraceSink& trace) : trace_(trace) {}

    void initialize(std::string_view banner_unit, std::string_view interstitial_unit) override;
    void show_banner(const BannerRequest& request) override;
    void request_interstitial() override;
    bool is_interstitial_ready() override;
    void show_interstitial() override;

    const std::vector<BannerRequest>& banners() const override { return no_banners_; }

private:
    TraceSink& trace_;
    const std::vector<BannerRequest> no_banners_;
};

} // namespace cradle
