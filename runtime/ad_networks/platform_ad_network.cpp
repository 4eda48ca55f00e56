#include "runtime/ad_networks/platform_ad_network.h"

#include <algorithm>

namespace cradle {

void PlatformAdNetwork::initialize(std::string_view banner_unit,
                                   std::string_view interstitial_unit) {
    trace_initialize(trace_, banner_unit, interstitial_unit);
    sdk_.initialize(banner_unit, interstitial_unit);
}

void PlatformAdNetwork::show_banner(const BannerRequest& request) {
    trace_banner(trace_, request);
    // One banner per instance name, as the SDK keeps them.
    auto same = std::find_if(banners_.begin(), banners_.end(),
                             [&](const BannerRequest& b) { return b.name == request.name; });
    if (same != banners_.end())
        *same = request;
    else
        banners_.push_back(request);
    sdk_.show_banner(request);
}

void PlatformAdNetwork::request_interstitial() {
    trace_request_interstitial(trace_);
    sdk_.request_interstitial();
}

bool PlatformAdNetwork::is_interstitial_ready() {
    const bool ready = sdk_.is_interstitial_ready();
    trace_interstitial_ready(trace_, ready);
    return ready;
}

void PlatformAdNetwork::show_interstitial() {
    trace_show_interstitial(trace_);
    sdk_.show_interstitial();
}

} // namespace cradle
