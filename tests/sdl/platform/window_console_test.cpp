// What the program in a window prints on the console: the app's log lines
// pass through SDL's log and read exactly as they always have.
#include <gtest/gtest.h>

#include <SDL.h>

#include <string>

#include "tests/support/run_program.h"

namespace cradle {
namespace {

TEST(WindowConsole, TheLogLinesOfAWindowRunReadAsWritten) {
    ASSERT_NE(SDL_getenv("DISPLAY"), nullptr) << "run under tests/e2e/under_xvfb.sh";
    const std::string dir = testing::make_temp_folder("console");
    // Played in the window: the app ends on it.
    testing::write_file(dir + "/quit.script", "frame\nkey back\nframe\ntap QuitYes\nframe\n");
    testing::RunEnvironment env;
    env.timeout_seconds = 30;
    const auto r =
        testing::run_cradle({"--script", dir + "/quit.script", "--trace", dir + "/trace"}, env);
    ASSERT_FALSE(r.timed_out);
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(r.err, "log info Banner is showing\n");
    const std::string trace = testing::read_file(dir + "/trace");
    EXPECT_NE(trace.find("\nlog info Banner is showing\n"), std::string::npos) << trace;
    EXPECT_TRUE(trace.ends_with("\nended\n")) << trace;
}

} // namespace
} // namespace cradle
