// The program as a user and the tools run it.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <sstream>

#include "tests/support/app_harness.h"
#include "tests/support/run_program.h"

namespace cradle {
namespace {

using testing::run_cradle;
using Lines = std::vector<std::string>;
using testing::split_lines;

TEST(Program, ShippedScreensCheckCleanAndEveryReferenceIsFilled) {
    const testing::ProgramResult check = run_cradle({"--check"});
    EXPECT_EQ(check.exit_code, 0) << check.err;
    EXPECT_EQ(check.err, "");

    const testing::ProgramResult bindings = run_cradle({"--bindings"});
    ASSERT_EQ(bindings.exit_code, 0) << bindings.err;
    const Lines lines = split_lines(bindings.out);
    std::set<std::string> bound;
    int topics = 0, selectors = 0, pages = 0;
    for (const std::string& line : lines) {
        EXPECT_FALSE(line.starts_with("ref ") && line.ends_with(" empty")) << line;
        if (line.starts_with("bind ")) bound.insert(line.substr(line.rfind(' ') + 1));
        if (line.starts_with("bind Topic_")) ++topics;
        if (line.starts_with("bind Week") && line.find("_Select ") != std::string::npos)
            ++selectors;
        if (line.ends_with(" off tag LevelPannels")) ++pages;
    }
    EXPECT_EQ(topics, 13);
    EXPECT_EQ(selectors, 41);
    EXPECT_EQ(pages, 39);
    EXPECT_EQ(lines.front(), "element App parent - on");
    EXPECT_TRUE(std::find(lines.begin(), lines.end(),
                          "component AdManager admob_mannager on Ads") != lines.end());

    // Every operation has a control, but the two nothing needs to call.
    auto app = testing::AppHarness::shipped();
    for (const auto& c : app->runtime().components()) {
        for (const auto& op : c.type->operations) {
            const std::string name = c.id + "." + op.name;
            if (op.name == "ShowVideo" || op.name == "Showbanner") continue;
            EXPECT_TRUE(bound.count(name)) << name << " has no control";
        }
    }
    // The ad manager is listed first, so it starts first.
    EXPECT_EQ(app->runtime().components().front().type->name, "admob_mannager");
}

TEST(Program, AdUnitsAreTheNetworksTestUnits) {
    const testing::ProgramResult bindings = run_cradle({"--bindings"});
    const Lines lines = split_lines(bindings.out);
    EXPECT_NE(std::find(lines.begin(), lines.end(),
                        "value AdManager.banner_id ca-app-pub-3940256099942544/6300978111"),
              lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(),
                        "value AdManager.Instant_id ca-app-pub-3940256099942544/1033173712"),
              lines.end());
}

TEST(Program, ExitControlEndsTheAppAtTheEndOfTheFrame) {
    const std::string dir = testing::make_temp_folder("exit");
    testing::write_file(dir + "/exit.script",
                        "frame\ntap ExitButton\nframe\ntap Topic_Exercises\n");
    const testing::ProgramResult result =
        run_cradle({"--headless", "--script", dir + "/exit.script"});
    EXPECT_EQ(result.exit_code, 0);
    const Lines trace = split_lines(result.out);
    const Lines tail(trace.end() - 6, trace.end());
    EXPECT_EQ(tail, (Lines{"op Main.AppExitButton", "quit", "frame 2", "find-tag LevelPannels none",
                           "key-down back no", "ended"}));
}

TEST(Program, FindsTheShippedScreensFromAnyWorkingFolder) {
    // A relative --screens would be read from the working folder; without
    // it the program finds its own.
    const std::string elsewhere = testing::make_temp_folder("elsewhere");
    const auto old = std::filesystem::current_path();
    std::filesystem::current_path(elsewhere);
    const testing::ProgramResult result = run_cradle({"--check"});
    std::filesystem::current_path(old);
    EXPECT_EQ(result.exit_code, 0) << result.err;
}

TEST(Program, BadCommandLinesAreRefusedInOneLine) {
    struct Case {
        Lines args;
        std::string message;
    };
    const Case cases[] = {
        {{"--headless"}, "--headless needs --script FILE"},
        {{"--frobnicate"}, "unknown option '--frobnicate'"},
        {{"--check", "--bindings"}, "choose one mode"},
        {{"--check", "--screens"}, "--screens needs a value"},
        {{"--check", "--dark=yes"}, "--dark takes no value"},
        {{"--check", "--", "extra"}, "'extra' is not an option; cradle takes options only"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        const testing::ProgramResult result = run_cradle(c.args);
        EXPECT_EQ(result.exit_code, 2);
        // What is wrong and where to read more, not the whole help.
        EXPECT_EQ(result.err, "cradle: " + c.message + "\nsee cradle --help\n");
        EXPECT_EQ(result.out, "");
    }
    EXPECT_EQ(run_cradle({"--help"}).exit_code, 0);
    // The value after '=' reaches the mode as the next word would.
    const testing::ProgramResult check = run_cradle({"--check", "--size=400x800", "--"});
    EXPECT_EQ(check.exit_code, 0) << check.err;
}

TEST(Program, MissingScriptIsAClearError) {
    const testing::ProgramResult result =
        run_cradle({"--headless", "--script", "/nonexistent/run.script"});
    EXPECT_EQ(result.exit_code, 1);
    EXPECT_EQ(
        result.err,
        "/nonexistent/run.script:1:1: the script cannot be read: No such file or directory\n");
    EXPECT_EQ(result.out, "");
}

} // namespace
} // namespace cradle
