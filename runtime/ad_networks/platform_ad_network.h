#pragma once

#include <vector>

#include "runtime/ad_networks/ad_network.h"

namespace cradle {

// The network of a device whose own ad SDK draws the ads (Android): every
// call the app makes is traced as any network traces it and handed to that
// SDK. The SDK draws its banner over the bottom of the window and shows its
// interstitial in a screen of its own, so nothing here is painted by the
// app and nothing covers the app's screen; the banners asked for are kept
// only to leave their strip free.
class PlatformAdNetwork final : public UnsteeredAdNetwork {
public:
    PlatformAdNetwork(AdSdk& sdk, TraceSink& trace) : sdk_(sdk), trace_(trace) {}

    void initialize(std::string_view banner_unit, std::string_view interstitial_unit) override;
    void show_banner(const BannerRequest& request) override;
    void request_interstitial() override;
    bool is_interstitial_ready() override;
    void show_interstitial() override;

    const std::vector<BannerRequest>& banners() const override { return banners_; }
    bool paints_its_ads() const override { return false; }

private:
    AdSdk& sdk_;
    TraceSink& trace_;
    std::vector<BannerRequest> banners_;
};

} // namespace cradle
