#include "runtime/simulated_ad_network.h"

namespace cradle {

const char* anchor_name(AdAnchor anchor) {
    switch (anchor) {
    case AdAnchor::bottom_center: return "bottom-center";
    }
    return "?";
}

void SimulatedAdNetwork::initialize(std::string_view banner_unit,
                                    std::string_view interstitial_unit) {
    banner_unit_ = banner_unit;
    interstitial_unit_ = interstitial_unit;
    if (trace_.enabled()) trace_.line("ads initialize " + banner_unit_ + " " + interstitial_unit_);
}

void SimulatedAdNetwork::show_banner(const BannerRequest& request) {
    if (trace_.enabled()) trace_.line("ads banner " + std::to_string(request.width) + "x" +
                std::to_string(request.height) + " " + anchor_name(request.anchor) + " " +
                std::to_string(request.margin) + " " + request.name);
    for (BannerRequest& banner : banners_) {
        if (banner.name == request.name) {
            banner = request;
            return;
        }
    }
    banners_.push_back(request);
}

void SimulatedAdNetwork::request_interstitial() {
    if (trace_.enabled()) trace_.line("ads request-interstitial");
    // A ready or loading ad is kept; only an empty slot starts a load.
    if (state_ == Interstitial::none) state_ = Interstitial::loading;
}

bool SimulatedAdNetwork::is_interstitial_ready() {
    const bool ready = state_ == Interstitial::ready;
    if (trace_.enabled()) trace_.line(ready ? "ads interstitial-ready yes" : "ads interstitial-ready no");
    return ready;
}

void SimulatedAdNetwork::show_interstitial() {
    if (trace_.enabled()) trace_.line("ads show-interstitial");
    if (state_ != Interstitial::ready) return;
    state_ = Interstitial::none;
    covering_ = true;
}

void SimulatedAdNetwork::begin_frame() {
    if (state_ == Interstitial::loading && fill_) state_ = Interstitial::ready;
}

bool SimulatedAdNetwork::close() {
    if (!covering_) return false;
    covering_ = false;
    if (trace_.enabled()) trace_.line("note ads-closed");
    return true;
}

} // namespace cradle
