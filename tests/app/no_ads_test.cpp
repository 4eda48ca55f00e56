// The program on the network of a build without ads (`--ads none`), beside
// the simulated network as its peer: the app asks for every ad it asks for
// there, and nothing is ever shown or reported ready.
#include <gtest/gtest.h>

#include <algorithm>

#include "runtime/headless/finger.h"
#include "runtime/headless/script.h"
#include "runtime/view/ad_geometry.h"
#include "tests/support/app_harness.h"
#include "tests/support/even_measurer.h"
#include "tests/support/run_program.h"

namespace cradle {
namespace {

using Lines = std::vector<std::string>;
using testing::split_lines;

const std::string tour_script = std::string(CRADLE_SOURCE_DIR) + "/tests/scripts/tour.script";

Lines visit(const char* ads) {
    const testing::ProgramResult result =
        testing::run_cradle({"--ads", ads, "--headless", "--script", tour_script});
    EXPECT_EQ(result.exit_code, 0) << result.err;
    EXPECT_EQ(result.err, "");
    return split_lines(result.out);
}

// The calls that ask the network for something, in the order they came.
Lines requests(const Lines& trace) {
    Lines out;
    for (const std::string& line : trace) {
        if (line.starts_with("ads initialize ") || line.starts_with("ads banner ") ||
            line == "ads request-interstitial")
            out.push_back(line);
    }
    return out;
}

std::size_t count_lines(const Lines& trace, std::string_view text) {
    return static_cast<std::size_t>(std::count(trace.begin(), trace.end(), text));
}

TEST(NoAds, TheWholeVisitMakesTheSameRequestsAndNothingIsShown) {
    const Lines simulated = visit("simulated");
    const Lines none = visit("none");
    ASSERT_FALSE(simulated.empty());
    ASSERT_FALSE(none.empty());
    EXPECT_EQ(none.back(), "ended");

    const Lines asked = requests(simulated);
    EXPECT_EQ(requests(none), asked);
    ASSERT_FALSE(asked.empty());
    EXPECT_TRUE(asked.front().starts_with("ads initialize "));
    EXPECT_EQ(testing::lines_starting(asked, "ads initialize ").size(), 1u);
    EXPECT_FALSE(testing::lines_starting(asked, "ads banner ").empty());
    EXPECT_GE(count_lines(asked, "ads request-interstitial"), 2u);

    // The app asks whether one is ready as often on both; on the simulated
    // network some are, and are shown and closed, so the visit does reach
    // every place an ad could show.
    const std::size_t sim_yes = count_lines(simulated, "ads interstitial-ready yes");
    const std::size_t sim_no = count_lines(simulated, "ads interstitial-ready no");
    ASSERT_GT(sim_yes, 0u);
    ASSERT_GT(count_lines(simulated, "note ads-closed"), 0u);
    EXPECT_EQ(count_lines(none, "ads interstitial-ready no"), sim_yes + sim_no);
    EXPECT_EQ(count_lines(none, "ads interstitial-ready yes"), 0u);
    EXPECT_EQ(count_lines(none, "ads show-interstitial"), 0u);
    EXPECT_EQ(count_lines(none, "note ads-closed"), 0u);
    for (const std::string& line : none)
        EXPECT_FALSE(line.starts_with("note tap-ignored ") && line.ends_with(" covered")) << line;
    EXPECT_TRUE(testing::lines_starting(none, "error ").empty());
}

// The same visit inside the test, a command at a time: after each one no ad
// covers the screen, no banner is shown and no strip is kept for one, and no
// load is waited for. The script's ad commands are taken and change nothing.
TEST(NoAds, AfterEveryStepOfTheVisitNothingIsShownOrPending) {
    const struct {
        AdNetworkChoice ads;
        bool shows;
    } networks[] = {{AdNetworkChoice::simulated, true}, {AdNetworkChoice::none, false}};
    for (const auto& n : networks) {
        SCOPED_TRACE(ad_network_choice_name(n.ads));
        auto app = testing::AppHarness::shipped(n.ads);
        ASSERT_NE(app, nullptr);
        Script script;
        LoadErrors errors;
        ASSERT_TRUE(parse_script(testing::read_file(tour_script), tour_script, script, errors));
        // The visit types into the search field, which needs a laid-out screen.
        testing::EvenMeasurer measurer;
        Finger finger(app->runtime(), measurer, {360, 720});
        ASSERT_TRUE(check_script(script, app->runtime(), errors, &finger));
        EXPECT_TRUE(errors.empty());
        app->runtime().start();
        bool covered = false, banner = false, pending = false;
        for (const ScriptCommand& command : script.commands) {
            run_command(command, app->runtime(), &finger);
            const AdNetwork& ads = app->runtime().ads();
            covered = covered || ads.covering();
            banner = banner || !ads.banners().empty() || banner_strip(ads) > 0;
            pending = pending || ads.load_pending();
        }
        EXPECT_EQ(covered, n.shows);
        EXPECT_EQ(banner, n.shows);
        EXPECT_EQ(pending, n.shows);
        EXPECT_TRUE(app->runtime().ended());
    }
}

TEST(NoAds, TheScriptsAdCommandsAreTakenAndChangeNothing) {
    const char* steps = "ads fill yes\nads ready yes\ncall AdManager.ShowVideo\nads close\n";
    const struct {
        const char* ads;
        Lines expected;
    } cases[] = {
        {"simulated", {"ads interstitial-ready yes", "ads show-interstitial", "note ads-closed"}},
        {"none", {"ads interstitial-ready no"}},
    };
    const std::string dir = testing::make_temp_folder("no-ads");
    testing::write_file(dir + "/show.script", steps);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ads);
        const testing::ProgramResult result =
            testing::run_cradle({"--headless", "--script", dir + "/show.script", "--ads", c.ads});
        ASSERT_EQ(result.exit_code, 0) << result.err;
        const Lines trace = split_lines(result.out);
        const auto op = std::find(trace.begin(), trace.end(), "op AdManager.ShowVideo");
        ASSERT_NE(op, trace.end());
        EXPECT_EQ(Lines(op + 1, trace.end()), c.expected);
    }
}

TEST(NoAds, TheCommandLineNamesTheNetwork) {
    const struct {
        std::vector<std::string> args;
        std::string error;
    } wrong[] = {
        {{"--ads", "admob", "--headless", "--script", tour_script},
         "cradle: --ads wants simulated or none, not 'admob'"},
        {{"--ads", "", "--check"}, "cradle: --ads wants simulated or none, not ''"},
        {{"--check", "--ads"}, "cradle: --ads needs a value"},
    };
    for (const auto& w : wrong) {
        SCOPED_TRACE(w.error);
        const testing::ProgramResult result = testing::run_cradle(w.args);
        EXPECT_EQ(result.exit_code, 2);
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(split_lines(result.err).front(), w.error);
    }
    // The build's own choice is the default, and --help says which it is.
    const testing::ProgramResult help = testing::run_cradle({"--help"});
    ASSERT_EQ(help.exit_code, 0);
    EXPECT_NE(help.out.find("--ads simulated|none"), std::string::npos);
    EXPECT_EQ(split_lines(help.out).back(),
              std::string("this build's ad network: ") + CRADLE_BUILT_AD_SDK);
}

} // namespace
} // namespace cradle
