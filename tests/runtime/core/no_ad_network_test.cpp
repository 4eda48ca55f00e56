// The network of a build without ads, beside the simulated one as a peer:
// the same calls make the same trace, and nothing is ever shown.
#include <gtest/gtest.h>

#include <functional>

#include "runtime/ad_networks/no_ad_network.h"
#include "runtime/ad_networks/simulated_ad_network.h"
#include "runtime/view/ad_geometry.h"
#include "tests/support/app_harness.h"

namespace cradle {
namespace {

using Lines = std::vector<std::string>;

TEST(NoAdNetwork, EveryCallIsTracedAsTheSimulatedNetworkTracesIt) {
    const BannerRequest bottom{320, 50, AdAnchor::bottom_center, 5, "defaultBanner"};
    const BannerRequest other{300, 250, AdAnchor::bottom_center, 0, "other"};
    // The calls the ad manager makes, in the orders it makes them and then some.
    const std::function<void(AdNetwork&)> calls[] = {
        [](AdNetwork& a) { a.initialize("banner-unit", "interstitial-unit"); },
        [](AdNetwork& a) { a.request_interstitial(); },
        [&](AdNetwork& a) { a.show_banner(bottom); },
        [&](AdNetwork& a) { a.show_banner(bottom); },
        [&](AdNetwork& a) { a.show_banner(other); },
        [](AdNetwork& a) { a.begin_frame(); },
        [](AdNetwork& a) { a.request_interstitial(); },
        [](AdNetwork& a) {
            if (a.is_interstitial_ready()) a.show_interstitial();
        },
        [](AdNetwork& a) { a.show_interstitial(); },
        [](AdNetwork& a) { a.close(); },
    };
    TraceRecorder none_trace, simulated_trace;
    NoAdNetwork none(none_trace);
    SimulatedAdNetwork simulated(simulated_trace);
    // A simulated network that fills nothing is the peer: it still keeps the
    // banners, which the empty network must not.
    simulated.set_fill(false);
    for (const auto& call : calls) {
        call(none);
        call(simulated);
    }
    EXPECT_EQ(none_trace.lines, simulated_trace.lines);
    EXPECT_EQ(none_trace.lines,
              (Lines{"ads initialize banner-unit interstitial-unit", "ads request-interstitial",
                     "ads banner 320x50 bottom-center 5 defaultBanner",
                     "ads banner 320x50 bottom-center 5 defaultBanner",
                     "ads banner 300x250 bottom-center 0 other", "ads request-interstitial",
                     "ads interstitial-ready no", "ads show-interstitial"}));
    EXPECT_EQ(simulated.banners().size(), 2u);
    EXPECT_TRUE(none.banners().empty());
}

TEST(NoAdNetwork, NothingLoadsWhatEverTheScriptsSay) {
    TraceRecorder trace;
    NoAdNetwork ads(trace);
    ads.initialize("b", "i");
    ads.show_banner({320, 50, AdAnchor::bottom_center, 5, "defaultBanner"});
    ads.set_fill(true);
    ads.request_interstitial();
    EXPECT_FALSE(ads.load_pending());
    ads.begin_frame();
    ads.set_ready(true);
    ads.begin_frame();
    EXPECT_FALSE(ads.is_interstitial_ready());
    ads.show_interstitial();
    EXPECT_FALSE(ads.covering());
    EXPECT_FALSE(ads.close());
    EXPECT_TRUE(ads.banners().empty());
    EXPECT_EQ(banner_strip(ads), 0);
    EXPECT_EQ(testing::lines_starting(trace.lines, "ads interstitial-ready"),
              Lines{"ads interstitial-ready no"});
    EXPECT_TRUE(testing::lines_starting(trace.lines, "note ").empty());
}

// The names the build option and --ads take, and the network each makes.
TEST(NoAdNetwork, EachChoiceByItsNameMakesItsNetwork) {
    const struct {
        const char* text;
        bool known;
    } cases[] = {
        {"simulated", true}, {"none", true}, {"None", false}, {"", false}, {"none ", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        AdNetworkChoice got{};
        EXPECT_EQ(parse_ad_network_choice(c.text, got), c.known);
        if (c.known) {
            EXPECT_STREQ(ad_network_choice_name(got), c.text);
        }
    }
    TraceRecorder trace;
    auto none = make_ad_network(AdNetworkChoice::none, trace);
    auto simulated = make_ad_network(AdNetworkChoice::simulated, trace);
    EXPECT_NE(dynamic_cast<NoAdNetwork*>(none.get()), nullptr);
    EXPECT_NE(dynamic_cast<SimulatedAdNetwork*>(simulated.get()), nullptr);
}

} // namespace
} // namespace cradle
