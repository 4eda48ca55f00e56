// What the program writes either arrives whole or the run fails, naming the
// path and the system's reason; it never leaves a half-written file or a
// temporary one behind.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <set>

#include "tests/support/run_program.h"

namespace cradle {
namespace {

namespace fs = std::filesystem;
using testing::GuardedResult;
using testing::run_cradle;
using testing::RunEnvironment;

std::set<std::string> names_in(const std::string& dir) {
    std::set<std::string> names;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(dir, ec))
        names.insert(entry.path().filename().string());
    return names;
}

// A PNG ends with its IEND chunk: a cut-off one does not.
bool is_whole_png(const std::string& bytes) {
    static const std::string signature("\x89PNG\r\n\x1a\n", 8);
    static const std::string end("IEND\xae\x42\x60\x82", 8);
    return bytes.size() > signature.size() + end.size() && bytes.starts_with(signature) &&
           bytes.ends_with(end);
}

TEST(Outputs, AFullStandardOutputFailsTheRun) {
    struct Case {
        const char* what;
        std::vector<std::string> args;
    };
    const Case cases[] = {
        {"headless trace",
         {"--headless", "--script", std::string(CRADLE_SOURCE_DIR) + "/tests/scripts/tour.script"}},
        {"bindings", {"--bindings"}},
        {"layout", {"--layout"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RunEnvironment env;
        env.stdout_path = "/dev/full";
        const GuardedResult r = run_cradle(c.args, env);
        EXPECT_EQ(r.exit_code, 1) << r.err;
        EXPECT_EQ(r.err, "cradle: standard output: No space left on device\n");
    }
}

TEST(Outputs, AFileThatCannotBeWrittenFailsTheRunAndLeavesNothing) {
    const std::string dir = testing::make_temp_folder("out");
    testing::write_file(dir + "/plain", "a file, not a folder");
    const std::string locked = dir + "/locked";
    fs::create_directories(locked);
    fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::others_read |
                                fs::perms::others_exec);
    // Root writes into a folder whatever its mode says: the program runs as
    // an ordinary user.
    RunEnvironment unprivileged;
    unprivileged.without_privileges = true;

    struct Case {
        const char* what;
        std::vector<std::string> args;
        std::string message;
    };
    const Case cases[] = {
        {"screenshot onto a full device",
         {"--screenshot", "/dev/full"},
         "cradle: /dev/full: No space left on device\n"},
        {"screenshot into a missing folder",
         {"--screenshot", dir + "/missing/home.png"},
         "cradle: " + dir + "/missing/home.png: No such file or directory\n"},
        {"screenshot under a file",
         {"--screenshot", dir + "/plain/home.png"},
         "cradle: " + dir + "/plain/home.png: Not a directory\n"},
        {"screenshot into a read-only folder",
         {"--screenshot", locked + "/home.png"},
         "cradle: " + locked + "/home.png: Permission denied\n"},
        {"tour into a read-only folder",
         {"--tour", locked},
         "cradle: " + locked + "/home.png: Permission denied\n"},
        {"tour under a file",
         {"--tour", dir + "/plain/pictures"},
         "cradle: " + dir + "/plain/pictures: Not a directory\n"},
    };
    const std::set<std::string> before = names_in(dir);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const GuardedResult r = run_cradle(c.args, unprivileged);
        EXPECT_EQ(r.exit_code, 1) << r.err;
        EXPECT_EQ(r.err, c.message);
        EXPECT_EQ(names_in(dir), before);
        EXPECT_TRUE(names_in(locked).empty());
        EXPECT_EQ(testing::read_file(dir + "/plain"), "a file, not a folder");
    }
    fs::permissions(locked, fs::perms::owner_all);
}

TEST(Outputs, PicturesArriveWholeAndReplaceWhatWasThere) {
    const std::string dir = testing::make_temp_folder("out");
    const std::string target = dir + "/home.png";
    testing::write_file(target, "an older picture, longer or shorter than the new one");
    fs::create_symlink(target, dir + "/link.png");

    struct Case {
        const char* what;
        std::string path;
        std::string written; // the file that holds the picture afterwards
    };
    const Case cases[] = {
        {"over an existing file", target, target},
        {"through a link, to the file it names", dir + "/link.png", target},
        {"a device is written directly", "/dev/null", ""},
        {"standard output named as a file", "/dev/stdout", "(stdout)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const GuardedResult r = run_cradle({"--screenshot", c.path}, {});
        ASSERT_EQ(r.exit_code, 0) << r.err;
        EXPECT_EQ(r.err, "");
        if (c.written == "(stdout)") {
            EXPECT_TRUE(is_whole_png(r.out));
        } else if (!c.written.empty()) {
            EXPECT_TRUE(is_whole_png(testing::read_file(c.written)));
        }
        EXPECT_EQ(names_in(dir), (std::set<std::string>{"home.png", "link.png"}));
        EXPECT_TRUE(fs::is_symlink(dir + "/link.png"));
    }
}

} // namespace
} // namespace cradle
