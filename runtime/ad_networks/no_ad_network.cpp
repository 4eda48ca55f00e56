#include "runtime/ad_networks/no_ad_network.h"

namespace cradle {

void NoAdNetwork::initialize(std::string_view banner_unit, std::string_view interstitial_unit) {
    trace_initialize(trace_, banner_unit, interstitial_unit);
}

void NoAdNetwork::show_banner(const BannerRequest& request) { trace_banner(trace_, request); }

void NoAdNetwork::request_interstitial() { trace_request_interstitial(trace_); }

bool NoAdNetwork::is_interstitial_ready() {
    trace_interstitial_ready(trace_, false);
    return false;
}

void NoAdNetwork::show_interstitial() { trace_show_interstitial(trace_); }

} // namespace cradle
