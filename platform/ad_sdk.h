#pragma once

#include <string>
#include <string_view>

namespace cradle {

enum class AdAnchor { bottom_center };

struct BannerRequest {
    int width = 0;
    int height = 0;
    AdAnchor anchor = AdAnchor::bottom_center;
    int margin = 0;
    std::string name;
};

// The mobile ad network's SDK, as the app uses it. Loading happens inside
// the SDK; none of these calls waits for the network.
class AdSdk {
public:
    virtual void initialize(std::string_view banner_unit, std::string_view interstitial_unit) = 0;
    // Shows a banner placed relative to the screen.
    virtual void show_banner(const BannerRequest& request) = 0;
    virtual void request_interstitial() = 0;
    virtual bool is_interstitial_ready() = 0;
    virtual void show_interstitial() = 0;

protected:
    ~AdSdk() = default;
};

} // namespace cradle
