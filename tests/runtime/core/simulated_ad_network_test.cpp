// The simulated ad network as the app and the scripts see it.
#include <gtest/gtest.h>

#include "runtime/ad_networks/simulated_ad_network.h"

namespace cradle {
namespace {

using Interstitial = SimulatedAdNetwork::Interstitial;

TEST(SimulatedAdNetwork, RequestLoadsByTheNextFrameAndShowCoversTheScreen) {
    TraceRecorder trace;
    SimulatedAdNetwork ads(trace);
    EXPECT_FALSE(ads.is_interstitial_ready());
    ads.request_interstitial();
    EXPECT_TRUE(ads.load_pending());
    EXPECT_FALSE(ads.is_interstitial_ready()); // loading does not finish inside the call
    ads.begin_frame();
    EXPECT_TRUE(ads.is_interstitial_ready());
    ads.show_interstitial();
    EXPECT_TRUE(ads.covering());
    EXPECT_EQ(ads.interstitial(), Interstitial::none); // shown ads are used up
    EXPECT_TRUE(ads.close());
    EXPECT_FALSE(ads.close()); // nothing left to close
    EXPECT_EQ(trace.lines,
              (std::vector<std::string>{"ads interstitial-ready no", "ads request-interstitial",
                                        "ads interstitial-ready no", "ads interstitial-ready yes",
                                        "ads show-interstitial", "note ads-closed"}));
}

TEST(SimulatedAdNetwork, RequestWhileReadyOrLoadingKeepsTheOneThereIs) {
    TraceRecorder trace;
    SimulatedAdNetwork ads(trace);
    ads.set_ready(true);
    ads.request_interstitial();
    EXPECT_EQ(ads.interstitial(), Interstitial::ready);
    ads.show_interstitial();
    ads.close();
    // After a show the next request loads the next ad.
    ads.request_interstitial();
    ads.request_interstitial();
    EXPECT_EQ(ads.interstitial(), Interstitial::loading);
    ads.begin_frame();
    EXPECT_EQ(ads.interstitial(), Interstitial::ready);
}

TEST(SimulatedAdNetwork, WithoutFillNothingEverLoadsAndShowDoesNothing) {
    TraceRecorder trace;
    SimulatedAdNetwork ads(trace);
    ads.set_fill(false);
    ads.request_interstitial();
    for (int i = 0; i < 5; ++i) ads.begin_frame();
    EXPECT_FALSE(ads.is_interstitial_ready());
    ads.show_interstitial();
    EXPECT_FALSE(ads.covering());
    // Filling again completes the request still pending.
    ads.set_fill(true);
    ads.begin_frame();
    EXPECT_TRUE(ads.is_interstitial_ready());
}

TEST(SimulatedAdNetwork, BannerRequestsAreTracedAndOneBannerKeptPerName) {
    TraceRecorder trace;
    SimulatedAdNetwork ads(trace);
    ads.initialize("banner-unit", "interstitial-unit");
    const BannerRequest request{320, 50, AdAnchor::bottom_center, 5, "defaultBanner"};
    ads.show_banner(request);
    ads.show_banner(request);
    EXPECT_EQ(ads.banners().size(), 1u);
    EXPECT_EQ(ads.banner_unit(), "banner-unit");
    EXPECT_EQ(trace.lines,
              (std::vector<std::string>{"ads initialize banner-unit interstitial-unit",
                                        "ads banner 320x50 bottom-center 5 defaultBanner",
                                        "ads banner 320x50 bottom-center 5 defaultBanner"}));
}

} // namespace
} // namespace cradle
