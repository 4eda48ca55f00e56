// A script cannot ask for more frames in all than the limit: many lines of
// many frames each are refused before anything runs, at the line that goes
// over.
#include "runtime/headless/script.h"

#include <string>

#include <gtest/gtest.h>

#include "tests/support/run_program.h"

namespace cradle {
namespace {

std::string repeat(const std::string& line, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) text += line;
    return text;
}

TEST(ScriptFrames, TheTotalIsBoundedAtTheLineThatCrossesIt) {
    ScriptLimits small;
    small.max_frames = 5;
    struct Case {
        const char* what;
        std::string text;
        ScriptLimits limits;
        std::string error; // "" when the script is accepted
    };
    const Case cases[] = {
        {"exactly the limit", repeat("frame 100000\n", 10), {}, ""},
        {"one line over",
         repeat("frame 100000\n", 10) + "frame\n",
         {},
         "s:11:1: the script runs more than 1000000 frames in all"},
        {"reported once, at the first line over, with later mistakes too",
         repeat("frame 100000\n", 3000) + "jump\n",
         {},
         "s:11:7: the script runs more than 1000000 frames in all\n"
         "s:3001:1: unknown command 'jump'"},
        {"bare frames count one each", "frame\n# a comment\nframe 4\n\nframe\n", small,
         "s:5:1: the script runs more than 5 frames in all"},
        {"other commands cost nothing", "frame 5\ntap A\ncall B.C\nkey back\ndump\n", small, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Script script;
        LoadErrors errors;
        const bool ok = parse_script(c.text, "s", script, errors, c.limits);
        std::string got;
        for (const LoadError& e : errors) got += (got.empty() ? "" : "\n") + e.format();
        EXPECT_EQ(got, c.error);
        EXPECT_EQ(ok, c.error.empty());
    }
}

TEST(ScriptFrames, TheProgramRefusesHoursOfFramesWithoutRunningAny) {
    const std::string dir = testing::make_temp_folder("frames");
    testing::write_file(dir + "/long.script", repeat("frame 100000\n", 3000));
    testing::RunEnvironment env;
    env.timeout_seconds = 120; // the old behaviour ran for hours
    const testing::GuardedResult r =
        testing::run_cradle({"--headless", "--script", dir + "/long.script"}, env);
    EXPECT_FALSE(r.timed_out);
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_EQ(r.err, dir + "/long.script:11:7: the script runs more than 1000000 frames in all\n");
    EXPECT_EQ(r.out, "");
}

} // namespace
} // namespace cradle
