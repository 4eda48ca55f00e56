// Where a Wayland compositor is named but cannot be reached (a stale
// WAYLAND_DISPLAY after the session ended, a phone's shell restarting), the
// program tries Wayland first and then falls back as it does with no
// display at all: it says there is none and ends with exit 2.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "tests/support/run_program.h"

namespace cradle {
namespace {

TEST(WaylandStart, ACompositorThatIsNotThereEndsLikeNoDisplay) {
    const std::string runtime_dir = testing::make_temp_folder("wayland-runtime");
    ASSERT_EQ(chmod(runtime_dir.c_str(), 0700), 0);
    struct Case {
        const char* why;
        const char* wayland_display;
    };
    const Case cases[] = {
        {"a socket name with nothing behind it", "cradle-no-compositor"},
        {"a socket path that is not there", "/nonexistent/wayland-9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        testing::RunEnvironment environment;
        environment.unset = {"DISPLAY", "SDL_VIDEODRIVER"};
        environment.set = {{"WAYLAND_DISPLAY", c.wayland_display},
                           {"XDG_RUNTIME_DIR", runtime_dir}};
        environment.timeout_seconds = 20;
        const testing::GuardedResult run = testing::run_cradle({}, environment);
        ASSERT_FALSE(run.timed_out) << run.err;
        EXPECT_EQ(run.exit_code, 2) << run.err;
        EXPECT_NE(run.err.find("cradle: there is no display"), std::string::npos) << run.err;
    }
}

} // namespace
} // namespace cradle
