#include "app/built_ads.h"

namespace cradle {

AdNetworkChoice built_ad_network() {
    // CMake refuses any other value at configure time, so this holds one of
    // the names parse_ad_network_choice() knows.
    AdNetworkChoice choice = AdNetworkChoice::simulated;
    parse_ad_network_choice(CRADLE_AD_SDK, choice);
    return choice;
}

} // namespace cradle
