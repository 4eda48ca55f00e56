#include "runtime/ad_networks/ad_network.h"

#include <algorithm>

#include "runtime/ad_networks/no_ad_network.h"
#include "runtime/ad_networks/simulated_ad_network.h"

namespace cradle {

float banner_strip(const AdNetwork& ads) {
    float strip = 0;
    for (const BannerRequest& b : ads.banners())
        strip = std::max(strip, static_cast<float>(b.height + 2 * b.margin));
    return strip;
}

bool parse_ad_network_choice(std::string_view text, AdNetworkChoice& choice) {
    for (AdNetworkChoice c : {AdNetworkChoice::simulated, AdNetworkChoice::none}) {
        if (text == ad_network_choice_name(c)) {
            choice = c;
            return true;
        }
    }
    return false;
}

const char* ad_network_choice_name(AdNetworkChoice choice) {
    switch (choice) {
    case AdNetworkChoice::simulated: return "simulated";
    case AdNetworkChoice::none: return "none";
    }
    return "?";
}

std::unique_ptr<AdNetwork> make_ad_network(AdNetworkChoice choice, TraceSink& trace) {
    switch (choice) {
    case AdNetworkChoice::none: return std::make_unique<NoAdNetwork>(trace);
    case AdNetworkChoice::simulated: break;
    }
    return std::make_unique<SimulatedAdNetwork>(trace);
}

const char* anchor_name(AdAnchor anchor) {
    switch (anchor) {
    case AdAnchor::bottom_center: return "bottom-center";
    }
    return "?";
}

void trace_initialize(TraceSink& trace, std::string_view banner_unit,
                      std::string_view interstitial_unit) {
    if (trace.enabled())
        trace.line("ads initialize " + std::string(banner_unit) + " " +
                   std::string(interstitial_unit));
}

void trace_banner(TraceSink& trace, const BannerRequest& request) {
    if (trace.enabled())
        trace.line("ads banner " + std::to_string(request.width) + "x" +
                   std::to_string(request.height) + " " + anchor_name(request.anchor) + " " +
                   std::to_string(request.margin) + " " + request.name);
}

void trace_request_interstitial(TraceSink& trace) {
    if (trace.enabled()) trace.line("ads request-interstitial");
}

void trace_interstitial_ready(TraceSink& trace, bool ready) {
    if (trace.enabled())
        trace.line(ready ? "ads interstitial-ready yes" : "ads interstitial-ready no");
}

void trace_show_interstitial(TraceSink& trace) {
    if (trace.enabled()) trace.line("ads show-interstitial");
}

} // namespace cradle
