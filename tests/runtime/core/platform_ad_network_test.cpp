// The network over a device's own ad SDK: each call the app makes reaches
// the SDK in order and is traced as every network traces it; the app keeps
// the banner's strip free and paints no ad of its own.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/app_components.h"
#include "runtime/ad_networks/no_ad_network.h"
#include "runtime/ad_networks/platform_ad_network.h"
#include "runtime/headless/finger.h"
#include "runtime/headless/script.h"
#include "runtime/load/screen_loader.h"
#include "runtime/view/ad_geometry.h"
#include "tests/support/app_harness.h"
#include "tests/support/even_measurer.h"
#include "tests/support/run_program.h"

namespace cradle {
namespace {

using Lines = std::vector<std::string>;

// The device's SDK, seen from the app: it writes down each call in the
// words of the trace, and says an interstitial is ready on every
// `ready_every`-th question (never, with 0).
class RecordingSdk final : public AdSdk {
public:
    explicit RecordingSdk(int ready_every) : ready_every_(ready_every) {}
    void initialize(std::string_view banner, std::string_view interstitial) override {
        calls.push_back("ads initialize " + std::string(banner) + " " + std::string(interstitial));
    }
    void show_banner(const BannerRequest& r) override {
        calls.push_back("ads banner " + std::to_string(r.width) + "x" + std::to_string(r.height) +
                        " " + anchor_name(r.anchor) + " " + std::to_string(r.margin) + " " +
                        r.name);
    }
    void request_interstitial() override { calls.push_back("ads request-interstitial"); }
    bool is_interstitial_ready() override {
        const bool ready = ready_every_ > 0 && ++asked_ % ready_every_ == 0;
        calls.push_back(std::string("ads interstitial-ready ") + (ready ? "yes" : "no"));
        return ready;
    }
    void show_interstitial() override { calls.push_back("ads show-interstitial"); }

    Lines calls;

private:
    int ready_every_;
    int asked_ = 0;
};

struct Visit {
    Lines ad_lines;         // the trace's ad lines
    bool covered = false;   // the app's screen was ever covered
    float widest_strip = 0; // the most room kept for a banner
};

// The whole visit of tests/scripts/tour.script on `network`.
// The network is made to write to the visit's own trace.
Visit visit_on(const std::function<std::unique_ptr<AdNetwork>(TraceSink&)>& make_network) {
    LoadResult loaded = load_screens(testing::shipped_screens(), app_components());
    EXPECT_TRUE(loaded.ok());
    TraceRecorder trace;
    std::unique_ptr<AdNetwork> network = make_network(trace);
    AdNetwork* ads = network.get();
    Runtime runtime(std::move(loaded.scene), trace, std::move(network));
    Script script;
    LoadErrors errors;
    const std::string text = testing::read_file(testing::shipped_screens().parent_path().string() +
                                                "/tests/scripts/tour.script");
    EXPECT_TRUE(parse_script(text, "tour.script", script, errors));
    // The visit types into the search field, which needs a laid-out screen.
    testing::EvenMeasurer measurer;
    Finger finger(runtime, measurer, {360, 720});
    EXPECT_TRUE(check_script(script, runtime, errors, &finger));
    runtime.start();
    Visit visit;
    for (const ScriptCommand& command : script.commands) {
        Script one;
        one.commands = {command};
        run_script(one, runtime, &finger);
        visit.covered = visit.covered || ads->covering();
        visit.widest_strip = std::max(visit.widest_strip, banner_strip(*ads));
    }
    visit.ad_lines = testing::lines_starting(trace.lines, "ads ");
    return visit;
}

TEST(PlatformAdNetwork, EveryCallReachesTheSdkInOrderAndIsTraced) {
    for (const int ready_every : {0, 1, 3}) {
        SCOPED_TRACE("ready every " + std::to_string(ready_every));
        RecordingSdk sdk(ready_every);
        const Visit visit = visit_on(
            [&](TraceSink& trace) { return std::make_unique<PlatformAdNetwork>(sdk, trace); });
        EXPECT_EQ(visit.ad_lines, sdk.calls);
        const auto shows = testing::lines_starting(sdk.calls, "ads show-interstitial");
        EXPECT_EQ(shows.empty(), ready_every == 0);
        // The SDK shows its interstitial in a screen of its own.
        EXPECT_FALSE(visit.covered);
        EXPECT_GT(visit.widest_strip, 0);
    }
}

// An SDK that never fills is, to the trace, a build without ads.
TEST(PlatformAdNetwork, ASdkThatNeverFillsTracesAsNoNetworkDoes) {
    RecordingSdk sdk(0);
    const Visit device =
        visit_on([&](TraceSink& trace) { return std::make_unique<PlatformAdNetwork>(sdk, trace); });
    const Visit none =
        visit_on([](TraceSink& trace) { return std::make_unique<NoAdNetwork>(trace); });
    EXPECT_EQ(device.ad_lines, none.ad_lines);
    EXPECT_EQ(none.widest_strip, 0);
}

TEST(PlatformAdNetwork, TheAppPaintsNoAdOfItsOwn) {
    TraceRecorder trace;
    RecordingSdk sdk(1);
    PlatformAdNetwork ads(sdk, trace);
    ads.show_banner({320, 50, AdAnchor::bottom_center, 5, "defaultBanner"});
    ads.show_banner({320, 50, AdAnchor::bottom_center, 5, "defaultBanner"});
    EXPECT_FALSE(ads.paints_its_ads());
    EXPECT_EQ(ads.banners().size(), 1u);
    EXPECT_EQ(banner_strip(ads), 60);
    EXPECT_TRUE(make_ad_network(AdNetworkChoice::simulated, trace)->paints_its_ads());
}

} // namespace
} // namespace cradle
