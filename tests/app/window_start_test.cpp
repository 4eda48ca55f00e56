// How the window starts: the size the command line gives it, and what the
// program does when there is no display to open it on.
#include <gtest/gtest.h>

#include "app/command_line.h"
#include "tests/support/run_program.h"

namespace cradle {
namespace {

bool parse(std::vector<std::string> args, Options& options, std::string& error) {
    args.insert(args.begin(), "cradle");
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    return parse_command_line(static_cast<int>(argv.size()), argv.data(), options, error);
}

TEST(CommandLineSize, TakesSizesFromTheSmallestScreenToTheLargest) {
    struct Case {
        const char* size;
        int w, h;        // when taken
        const char* why; // when refused: a piece of the message
    };
    const Case cases[] = {
        {"360x720", 360, 720, nullptr},
        {"320x360", 320, 360, nullptr}, // the smallest, both edges
        {"720x360", 720, 360, nullptr},
        {"4000x4000", 4000, 4000, nullptr},
        {"0320x0360", 320, 360, nullptr},
        {"319x360", 0, 0, "smaller than the smallest screen the app is laid out for, 320x360"},
        {"320x359", 0, 0, "smaller than the smallest screen the app is laid out for, 320x360"},
        {"240x360", 0, 0, "smaller than the smallest screen"},
        {"0x0", 0, 0, "smaller than the smallest screen"},
        {"4001x720", 0, 0, "is larger than 4000x4000"},
        {"360x4001", 0, 0, "is larger than 4000x4000"},
        {"360", 0, 0, "wants WIDTHxHEIGHT in whole units, like 360x720, not '360'"},
        {"360x", 0, 0, "wants WIDTHxHEIGHT"},
        {"x720", 0, 0, "wants WIDTHxHEIGHT"},
        {"360X720", 0, 0, "wants WIDTHxHEIGHT"},
        {"360x720x1", 0, 0, "wants WIDTHxHEIGHT"},
        {"-360x720", 0, 0, "wants WIDTHxHEIGHT"},
        {"+360x720", 0, 0, "wants WIDTHxHEIGHT"},
        {" 360x720", 0, 0, "wants WIDTHxHEIGHT"},
        {"360.5x720", 0, 0, "wants WIDTHxHEIGHT"},
        {"99999999999x720", 0, 0, "wants WIDTHxHEIGHT"},
        {"", 0, 0, "wants WIDTHxHEIGHT"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("--size '") + c.size + "'");
        Options options;
        std::string error;
        const bool ok = parse({"--size", c.size}, options, error);
        if (c.why == nullptr) {
            EXPECT_TRUE(ok) << error;
            EXPECT_EQ(options.width, c.w);
            EXPECT_EQ(options.height, c.h);
        } else {
            EXPECT_FALSE(ok);
            EXPECT_NE(error.find(c.why), std::string::npos) << error;
            // A refused size leaves the default alone.
            EXPECT_EQ(options.width, 360);
            EXPECT_EQ(options.height, 720);
        }
    }
}

TEST(CommandLineSize, AppliesToTheWindowAndToPictures) {
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--size", "720x360"},
          std::vector<std::string>{"--size", "720x360", "--trace", "t"},
          std::vector<std::string>{"--screenshot", "a.png", "--size", "720x360"},
          std::vector<std::string>{"--layout", "--size", "720x360"}}) {
        Options options;
        std::string error;
        ASSERT_TRUE(parse(args, options, error)) << error;
        EXPECT_EQ(options.width, 720);
        EXPECT_EQ(options.height, 360);
    }
    Options none;
    std::string error;
    ASSERT_TRUE(parse({}, none, error));
    EXPECT_EQ(none.mode, Options::Mode::window);
    EXPECT_EQ(none.width, 360);
    EXPECT_EQ(none.height, 720);
}

TEST(CommandLineSize, TheProgramRefusesASizeBelowTheSmallestWithExit2) {
    for (const char* mode : {"", "--layout"}) {
        SCOPED_TRACE(mode);
        std::vector<std::string> args{"--size", "240x360"};
        if (*mode != '\0') args.insert(args.begin(), mode);
        const testing::GuardedResult run = testing::run_cradle(args, {{}, {}, 30, {}, 0});
        EXPECT_FALSE(run.timed_out);
        EXPECT_EQ(run.exit_code, 2);
        EXPECT_NE(run.err.find("cradle: --size 240x360 is smaller than the smallest screen"),
                  std::string::npos)
            << run.err;
        EXPECT_EQ(run.out, "");
    }
}

// No display: SDL falls back to its offscreen driver, where a window would
// wait for ever with nobody to see it. The program says so and ends.
TEST(NoDisplay, TheWindowModeEndsAtOnceWithExit2AndSaysWhatToDo) {
    testing::RunEnvironment bare;
    bare.unset = {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER", "XDG_RUNTIME_DIR"};
    bare.timeout_seconds = 20; // the old program never ended
    const testing::GuardedResult run = testing::run_cradle({}, bare);
    ASSERT_FALSE(run.timed_out) << "still running after 20 s; it wrote: " << run.err;
    EXPECT_EQ(run.exit_code, 2) << run.err;
    for (const char* part : {"cradle: there is no display", "xvfb-run", "--screenshot", "--tour"})
        EXPECT_NE(run.err.find(part), std::string::npos) << part << " is not in: " << run.err;
}

// Asked for by name, the offscreen driver is used: the app runs its script
// in the invisible window and ends through the exit control.
TEST(NoDisplay, TheOffscreenDriverAskedForByNameStillRuns) {
    const std::string dir = testing::make_temp_folder("offscreen");
    testing::write_file(dir + "/exit.script", "frame\ntap ExitButton\nframe\n");
    testing::RunEnvironment offscreen;
    offscreen.unset = {"DISPLAY", "WAYLAND_DISPLAY", "XDG_RUNTIME_DIR"};
    offscreen.set = {{"SDL_VIDEODRIVER", "offscreen"}};
    offscreen.timeout_seconds = 30;
    const testing::GuardedResult run = testing::run_cradle(
        {"--script", dir + "/exit.script", "--trace", dir + "/trace", "--size", "320x360"},
        offscreen);
    ASSERT_FALSE(run.timed_out) << run.err;
    EXPECT_EQ(run.exit_code, 0) << run.err;
    EXPECT_EQ(run.err.find("no display"), std::string::npos) << run.err;
    const std::vector<std::string> trace = testing::split_lines(testing::read_file(dir + "/trace"));
    ASSERT_FALSE(trace.empty());
    EXPECT_NE(std::find(trace.begin(), trace.end(), "op Main.AppExitButton"), trace.end());
    EXPECT_EQ(trace.back(), "ended");
}

} // namespace
} // namespace cradle
