#include "ads/admob_mannager.h"

namespace cradle {

namespace {
// The SDK's standard banner, bottom centre, a small gap above the edge.
BannerRequest standard_banner() {
    return BannerRequest{320, 50, AdAnchor::bottom_center, 5, "defaultBanner"};
}
} // namespace

void admob_mannager::start() {
    Instance.set(*this);
    platform().app().keep(element());
    platform().ad_sdk().initialize(banner_id, Instant_id);
    // Ask early, so that an interstitial can be ready by the first show.
    platform().ad_sdk().request_interstitial();
}

void admob_mannager::Showbanner() { platform().ad_sdk().show_banner(standard_banner()); }

void admob_mannager::ShowInstantiate() {
    platform().ad_sdk().request_interstitial();
    // The request does not wait, so what is shown is one requested earlier.
    if (platform().ad_sdk().is_interstitial_ready()) platform().ad_sdk().show_interstitial();
}

void admob_mannager::ShowVideo() {
    if (platform().ad_sdk().is_interstitial_ready()) platform().ad_sdk().show_interstitial();
}

ComponentType admob_mannager::registration() {
    return ComponentTable<admob_mannager>("admob_mannager")
        .start<&admob_mannager::start>()
        .value<&admob_mannager::banner_id>("banner_id")
        .value<&admob_mannager::Instant_id>("Instant_id")
        .op<&admob_mannager::Showbanner>("Showbanner")
        .op<&admob_mannager::ShowInstantiate>("ShowInstantiate")
        .op<&admob_mannager::ShowVideo>("ShowVideo");
}

void BannerAd::start() {
    admob_mannager::Instance->Showbanner();
    platform().log().info("Banner is showing");
}

ComponentType BannerAd::registration() {
    return ComponentTable<BannerAd>("BannerAd").start<&BannerAd::start>();
}

} // namespace cradle
