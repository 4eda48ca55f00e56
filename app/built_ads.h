#pragma once

#include "runtime/ad_networks/ad_network.h"

namespace cradle {

// The ad network this program runs on unless told otherwise (`--ads`):
// chosen when it is built, by CMake's CRADLE_AD_SDK.
AdNetworkChoice built_ad_network();

} // namespace cradle
