#include "runtime/ad_networks/simulated_ad_network.h"

namespace cradle {

void SimulatedAdNetwork::initialize(std::string_view banner_unit,
                                    std::string_view interstitial_unit) {
    banner_unit_ = banner_unit;
    interstitial_unit_ = interstitial_unit;
    trace_initialize(trace_, banner_unit_, interstitial_unit_);
}

void SimulatedAdNetwork::show_banner(const BannerRequest& request) {
    trace_banner(trace_, request);
    for (BannerRequest& banner : banners_) {
        if (banner.name == request.name) {
            banner = request;
            return;
        }
    }
    banners_.push_back(request);
}

void SimulatedAdNetwork::request_interstitial() {
    trace_request_interstitial(trace_);
    // A ready or loading ad is kept; only an empty slot starts a load.
    if (state_ == Interstitial::none) state_ = Interstitial::loading;
}

bool SimulatedAdNetwork::is_interstitial_ready() {
    const bool ready = state_ == Interstitial::ready;
    trace_interstitial_ready(trace_, ready);
    return ready;
}

void SimulatedAdNetwork::show_interstitial() {
    trace_show_interstitial(trace_);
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
