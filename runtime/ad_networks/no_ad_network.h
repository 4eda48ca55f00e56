#pragma once

#include <vector>

#include "runtime/ad_networks/ad_network.h"

namespace cradle {

// The network of a build without ads: every call the app makes is taken and
// traced as any network traces it, and nothing ever loads, so no banner is
// shown, no room is kept for one, and no interstitial ever covers the screen.
class NoAdNetwork final : public AdNetwork {
public:
    explicit NoAdNetwork(TraceSink& trace) : trace_(trace) {}

    void initialize(std::string_view banner_unit, std::string_view interstitial_unit) override;
    void show_banner(const BannerRequest& request) override;
    void request_interstitial() override;
    bool is_interstitial_ready() override;
    void show_interstitial() override;

    // There is nothing to fill, so the network's side has no effect.
    void begin_frame() override {}
    void set_fill(bool) override {}
    void set_ready(bool) override {}
    bool close() override { return false; }
    bool covering() const override { return false; }
    bool load_pending() const override { return false; }
    const std::vector<BannerRequest>& banners() const override { return no_banners_; }

private:
    TraceSink& trace_;
    const std::vector<BannerRequest> no_banners_;
};

} // namespace cradle
