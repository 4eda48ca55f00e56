#pragma once

#include <string>
#include <vector>

#include "runtime/ad_networks/ad_network.h"

namespace cradle {

// Stands in for the ad network on desktop and in tests: it shows test ads,
// loads an interstitial by the next frame, and can be told to stop filling.
class SimulatedAdNetwork final : public AdNetwork {
public:
    enum class Interstitial { none, loading, ready };

    explicit SimulatedAdNetwork(TraceSink& trace) : trace_(trace) {}

    // The SDK as the app sees it.
    void initialize(std::string_view banner_unit, std::string_view interstitial_unit) override;
    void show_banner(const BannerRequest& request) override;
    void request_interstitial() override;
    bool is_interstitial_ready() override;
    void show_interstitial() override;

    // The network's side, driven by the frame loop and by test scripts.
    // A load requested earlier completes at the start of a frame, if filling.
    void begin_frame() override;
    void set_fill(bool fill) override { fill_ = fill; }
    void set_ready(bool ready) override {
        state_ = ready ? Interstitial::ready : Interstitial::none;
    }
    // A load in progress gives up, as a network does on a timeout or an
    // error: the slot is empty again, so the next request starts afresh.
    void fail_load() {
        if (state_ == Interstitial::loading) state_ = Interstitial::none;
    }
    // Closes the interstitial that covers the screen; false when none does.
    bool close() override;

    bool covering() const override { return covering_; }
    bool load_pending() const override { return state_ == Interstitial::loading; }
    Interstitial interstitial() const { return state_; }
    const std::vector<BannerRequest>& banners() const override { return banners_; }
    const std::string& banner_unit() const { return banner_unit_; }
    const std::string& interstitial_unit() const { return interstitial_unit_; }

private:
    TraceSink& trace_;
    std::string banner_unit_;
    std::string interstitial_unit_;
    // One banner per instance name; a repeated request replaces it.
    std::vector<BannerRequest> banners_;
    Interstitial state_ = Interstitial::none;
    bool fill_ = true;
    bool covering_ = false;
};

} // namespace cradle
