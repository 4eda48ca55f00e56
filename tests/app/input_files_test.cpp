// What the program reads from outside: pictures, the scene file, scripts and
// the screens folder's name. Each bad input ends the run with its file, its
// place and its cause, within a time limit and a memory bound.
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/app_harness.h"
#include "tests/support/png_files.h"
#include "tests/support/run_program.h"

namespace cradle {
namespace {

namespace fs = std::filesystem;
using testing::make_temp_folder;
using testing::png_claiming;
using testing::run_cradle;
using testing::RunEnvironment;
using testing::shipped_screens;
using testing::write_file;

// Far above what a run with a small scene takes, far below what decoding or
// reading an unbounded input takes (gigabytes).
constexpr long memory_bound_kb = 300 * 1024;

// The largest resident set of this process's finished children. Each test
// runs in a process of its own under ctest, so these are its own runs.
long peak_child_rss_kb() {
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    return usage.ru_maxrss;
}

// A button with an icon: the icon's path is at line 8, column 15.
constexpr const char* scene_with_icon = R"yaml(elements:
  - id: App
    type: panel
    children:
      - id: Go
        type: button
        text: Go
        icon: icons/x.png
)yaml";

std::string screens_with_icon(const std::string& icon_bytes) {
    const std::string dir = make_temp_folder("screens");
    write_file(dir + "/scene.yaml", scene_with_icon);
    write_file(dir + "/icons/x.png", icon_bytes);
    return dir;
}

std::string shipped_icon() {
    return testing::read_file((shipped_screens() / "icons" / "antenatal-care.png").string());
}

RunEnvironment guarded() {
    RunEnvironment env;
    env.timeout_seconds = 30;
    return env;
}

TEST(PictureInput, CheckReportsEveryBadPictureAtItsPlaceWithItsCause) {
    const std::string icon = shipped_icon();
    ASSERT_GT(icon.size(), 200u);
    struct Case {
        const char* name;
        std::string bytes;
        const char* cause;
    };
    const Case cases[] = {
        {"a header claiming 60000 x 60000", png_claiming(60000, 60000),
         "is 60000 x 60000 pixels, more than the 4194304 (2048 x 2048)"},
        {"cut off half-way", icon.substr(0, icon.size() / 2), "cannot be decoded"},
        {"garbage", "these bytes are no picture at all\n", "is not a PNG file"},
        {"empty", "", "is empty"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string dir = screens_with_icon(c.bytes);
        const auto r = run_cradle({"--check", "--screens", dir}, guarded());
        EXPECT_FALSE(r.timed_out);
        EXPECT_EQ(r.exit_code, 1) << r.err;
        EXPECT_NE(r.err.find((fs::path(dir) / "scene.yaml").string() +
                             ":8:15: element App/Go: picture 'icons/x.png' " + c.cause),
                  std::string::npos)
            << r.err;
    }
}

TEST(PictureInput, TheShippedIconItselfPassesTheCheck) {
    const auto r = run_cradle({"--check", "--screens", screens_with_icon(shipped_icon())});
    EXPECT_EQ(r.exit_code, 0) << r.err;
}

// Permissions mean nothing to root: the program runs as an ordinary user.
TEST(PictureInput, WhatCannotBeOpenedIsReportedWithTheSystemsReason) {
    const struct {
        const char* locked; // made unreadable, under the screens folder
        const char* message;
    } cases[] = {
        {"icons/x.png", ":8:15: element App/Go: picture 'icons/x.png' cannot be read: "
                        "Permission denied"},
        {"icons", ":8:15: picture path 'icons/x.png' cannot be followed: Permission denied"},
    };
    RunEnvironment unprivileged = guarded();
    unprivileged.without_privileges = true;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.locked);
        const std::string dir = screens_with_icon(shipped_icon());
        const std::string locked = dir + "/" + c.locked;
        ASSERT_EQ(chmod(locked.c_str(), 0), 0);
        const auto r = run_cradle({"--check", "--screens", dir}, unprivileged);
        chmod(locked.c_str(), 0755);
        EXPECT_EQ(r.exit_code, 1) << r.err;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    }
}

TEST(PictureInput, AScreenshotWithALyingPictureNeverDecodesIt) {
    const std::string dir = screens_with_icon(png_claiming(60000, 60000));
    const std::string out = make_temp_folder("out") + "/shot.png";
    const auto r = run_cradle({"--screens", dir, "--screenshot", out}, guarded());
    EXPECT_FALSE(r.timed_out);
    EXPECT_EQ(r.exit_code, 1) << r.err;
    EXPECT_NE(r.err.find(":8:15: element App/Go: picture 'icons/x.png' is 60000 x 60000 pixels"),
              std::string::npos)
        << r.err;
    EXPECT_FALSE(fs::exists(out));
    EXPECT_LT(peak_child_rss_kb(), memory_bound_kb);
}

// A FIFO with no writer would block a plain open for ever; /dev/zero never ends.
TEST(ReadInput, FifosAndDevicesAreRefusedAtOnce) {
    const std::string dir = make_temp_folder("inputs");
    const std::string fifo = dir + "/fifo";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const std::string fifo_screens = dir + "/fifo-screens";
    fs::create_directories(fifo_screens);
    ASSERT_EQ(mkfifo((fifo_screens + "/scene.yaml").c_str(), 0600), 0);
    const std::string zero_screens = dir + "/zero-screens";
    fs::create_directories(zero_screens);
    fs::create_symlink("/dev/zero", zero_screens + "/scene.yaml");
    const std::string script = dir + "/ok.script";
    write_file(script, "frame\n");

    struct Case {
        const char* name;
        std::vector<std::string> args;
        std::string where;
        const char* message;
    };
    const Case cases[] = {
        {"scene file as a FIFO",
         {"--check", "--screens", fifo_screens},
         fifo_screens + "/scene.yaml:1:1: ",
         "the scene file cannot be read: it is a FIFO, not a regular file"},
        {"scene file as /dev/zero",
         {"--check", "--screens", zero_screens},
         zero_screens + "/scene.yaml:1:1: ",
         "the scene file cannot be read: it is a character device, not a regular file"},
        {"script as a FIFO",
         {"--headless", "--script", fifo},
         fifo + ":1:1: ",
         "the script cannot be read: it is a FIFO, not a regular file"},
        {"script as /dev/zero",
         {"--headless", "--script", "/dev/zero"},
         "/dev/zero:1:1: ",
         "the script cannot be read: it is a character device, not a regular file"},
        {"script as /dev/urandom",
         {"--screenshot", dir + "/x.png", "--script", "/dev/urandom"},
         "/dev/urandom:1:1: ",
         "the script cannot be read: it is a character device, not a regular file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto r = run_cradle(c.args, guarded());
        EXPECT_FALSE(r.timed_out);
        EXPECT_EQ(r.exit_code, 1) << r.err;
        EXPECT_NE(r.err.find(c.where + c.message), std::string::npos) << r.err;
    }
    EXPECT_LT(peak_child_rss_kb(), memory_bound_kb);
    // The same paths, as plain files, still run.
    const auto good = run_cradle({"--headless", "--script", script}, guarded());
    EXPECT_EQ(good.exit_code, 0) << good.err;
}

TEST(ReadInput, AnEmptyScreensFolderNameIsAMistake) {
    const auto r = run_cradle({"--check", "--screens", ""}, guarded());
    EXPECT_EQ(r.exit_code, 2);
    EXPECT_NE(r.err.find("cradle: --screens needs a folder name, not an empty one"),
              std::string::npos)
        << r.err;
    // Left out, the shipped screens are used.
    EXPECT_EQ(run_cradle({"--check"}, guarded()).exit_code, 0);
}

} // namespace
} // namespace cradle
