// The week card in the built program: a due date set by taps with Remember
// on, the trace line and the kept file in the folder given; the next run in
// that folder starts with the card set; Forget deletes the file. And a kept
// file nobody may read, with the program run as an ordinary user.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/run_program.h"

namespace cradle {
namespace {

namespace fs = std::filesystem;
using testing::read_file;
using testing::run_cradle;
using testing::split_lines;
using testing::write_file;

std::vector<std::string> feature_lines(const std::string& out) {
    std::vector<std::string> lines;
    for (const std::string& line : split_lines(out)) {
        if (line.rfind("pregnancy ", 0) == 0 || line.rfind("baby ", 0) == 0 ||
            line.rfind("week-card ", 0) == 0)
            lines.push_back(line);
    }
    return lines;
}

TEST(WeekCardProgram, ADateSetByTapsIsKeptReadBackByTheNextRunAndForgetDeletesTheFile) {
    const std::string dir = testing::make_temp_folder("week");
    const std::string data = dir + "/data/cradle"; // not there yet
    // From 15 January 2027, five months on and fourteen days back is 1 June
    // 2027: 137 days to go, 20+3.
    std::string taps = "frame\ntap WeekAdd\n";
    for (int i = 0; i < 5; ++i) taps += "tap WeekMonthLater\n";
    for (int i = 0; i < 14; ++i) taps += "tap WeekDayEarlier\n";
    taps += "tap WeekRemember\ntap WeekEntryDone\nframe\n";
    write_file(dir + "/set.script", taps);
    const testing::ProgramResult set =
        run_cradle({"--headless", "--today", "2027-01-15", "--data-dir", data, "--script",
                    dir + "/set.script"});
    ASSERT_EQ(set.exit_code, 0) << set.err;
    EXPECT_EQ(feature_lines(set.out), std::vector<std::string>{"pregnancy 20+3"});
    const std::string kept = read_file(data + "/kept.txt");
    EXPECT_NE(kept.find("\ndue-date 2027-06-01\n"), std::string::npos) << kept;
    EXPECT_NE(kept.find("\nremember yes\n"), std::string::npos) << kept;
    std::vector<std::string> files;
    for (const auto& e : fs::directory_iterator(data)) files.push_back(e.path().filename());
    EXPECT_EQ(files, std::vector<std::string>{"kept.txt"});

    // A week later the same folder starts the card at 21+3, and opens that week.
    write_file(dir + "/open.script", "frame\ntap WeekOpen\nframe\n");
    const testing::ProgramResult again =
        run_cradle({"--headless", "--today", "2027-01-22", "--data-dir", data, "--script",
                    dir + "/open.script"});
    ASSERT_EQ(again.exit_code, 0) << again.err;
    const std::vector<std::string> lines = split_lines(again.out);
    EXPECT_EQ(feature_lines(again.out), std::vector<std::string>{"pregnancy 21+3"});
    auto at = [&](const std::string& line) {
        return std::find(lines.begin(), lines.end(), line) - lines.begin();
    };
    EXPECT_LT(at("start Week"), at("pregnancy 21+3"));
    EXPECT_LT(at("pregnancy 21+3"), at("frame 1"));
    EXPECT_LT(at("op Week.open"), at("op Main.WeekByWeek_Buttn"));
    EXPECT_LT(at("op Main.WeekByWeek_Buttn"), at("op Weeks.Week21Button"));
    EXPECT_LT(at("op Weeks.Week21Button"), static_cast<long>(lines.size()));

    write_file(dir + "/forget.script", "frame\ntap WeekForget\ntap WeekForgetConfirm\nframe\n");
    const testing::ProgramResult forget =
        run_cradle({"--headless", "--today", "2027-01-22", "--data-dir", data, "--script",
                    dir + "/forget.script"});
    ASSERT_EQ(forget.exit_code, 0) << forget.err;
    EXPECT_EQ(feature_lines(forget.out),
              (std::vector<std::string>{"pregnancy 21+3", "week-card empty"}));
    EXPECT_FALSE(fs::exists(data + "/kept.txt"));

    // Without --data-dir nothing is written anywhere: the same taps keep
    // nothing in the data folder the tests give the program.
    const testing::ProgramResult loose =
        run_cradle({"--headless", "--today", "2027-01-15", "--script", dir + "/set.script"});
    ASSERT_EQ(loose.exit_code, 0) << loose.err;
    EXPECT_EQ(feature_lines(loose.out), std::vector<std::string>{"pregnancy 20+3"});
    EXPECT_EQ(loose.err, "");
}

TEST(WeekCardProgram, ADamagedOrUnreadableKeptFileIsIgnoredWithANoteOnStandardError) {
    const std::string dir = testing::make_temp_folder("damaged");
    write_file(dir + "/frame.script", "frame\n");
    struct Case {
        const char* what;
        std::string text;
        bool unreadable;
        const char* note;
    };
    const Case cases[] = {
        {"a date that is no day", "remember yes\ndue-date 2027-02-30\n", false, nullptr},
        {"binary",
         std::string("\x7f"
                     "ELF\x02\x01\x01\0\0\0",
                     10),
         false, "not a 'name value' line"},
        {"unreadable", "remember yes\ndue-date 2027-06-01\n", true, "Permission denied"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string data = dir + "/" + c.what;
        write_file(data + "/kept.txt", c.text);
        if (c.unreadable) fs::permissions(data + "/kept.txt", fs::perms::none);
        testing::RunEnvironment environment;
        environment.without_privileges = c.unreadable;
        const testing::GuardedResult run =
            testing::run_cradle({"--headless", "--today", "2027-01-15", "--data-dir", data,
                                 "--script", dir + "/frame.script"},
                                environment);
        ASSERT_FALSE(run.timed_out);
        EXPECT_EQ(run.exit_code, 0) << run.err;
        EXPECT_TRUE(feature_lines(run.out).empty()) << run.out;
        if (c.note == nullptr) {
            EXPECT_EQ(run.err, "");
        } else {
            EXPECT_NE(run.err.find("cradle: " + data + "/kept.txt"), std::string::npos) << run.err;
            EXPECT_NE(run.err.find(c.note), std::string::npos) << run.err;
        }
        // Left as it was for the reader to look at.
        fs::permissions(data + "/kept.txt", fs::perms::owner_read | fs::perms::owner_write);
        EXPECT_EQ(read_file(data + "/kept.txt"), c.text);
    }
}

TEST(WeekCardProgram, ABadTodayIsAUsageError) {
    for (const char* bad : {"2027-02-29", "15-01-2027", "2027-1-5", ""}) {
        SCOPED_TRACE(bad);
        const testing::ProgramResult run = run_cradle({"--today", bad, "--check"});
        EXPECT_EQ(run.exit_code, 2);
        EXPECT_NE(run.err.find("cradle: --today wants a day that exists, as YYYY-MM-DD"),
                  std::string::npos)
            << run.err;
    }
    const testing::ProgramResult missing = run_cradle({"--check", "--today"});
    EXPECT_EQ(missing.exit_code, 2);
    EXPECT_NE(missing.err.find("--today needs a value"), std::string::npos) << missing.err;
}

// The window keeps the file in the user's data folder, as SDL names it:
// under $XDG_DATA_HOME, in cradleguide/cradle.
TEST(WeekCardProgram, TheWindowKeepsTheFileInTheUsersDataFolder) {
    const std::string dir = testing::make_temp_folder("window");
    write_file(dir + "/set.script",
               "frame\ntap WeekAdd\ntap WeekRemember\ntap WeekEntryDone\nframe\ntap ExitButton\n"
               "frame\n");
    testing::RunEnvironment offscreen;
    offscreen.unset = {"DISPLAY", "WAYLAND_DISPLAY", "XDG_RUNTIME_DIR"};
    offscreen.set = {{"SDL_VIDEODRIVER", "offscreen"}, {"XDG_DATA_HOME", dir + "/share"}};
    offscreen.timeout_seconds = 30;
    const testing::GuardedResult run =
        testing::run_cradle({"--today", "2027-01-15", "--script", dir + "/set.script", "--trace",
                             dir + "/trace", "--size", "320x568"},
                            offscreen);
    ASSERT_FALSE(run.timed_out) << run.err;
    EXPECT_EQ(run.exit_code, 0) << run.err;
    const std::string trace = read_file(dir + "/trace");
    EXPECT_NE(trace.find("\npregnancy 40+0\n"), std::string::npos) << trace;
    const std::string kept = read_file(dir + "/share/cradleguide/cradle/kept.txt");
    EXPECT_NE(kept.find("\ndue-date 2027-01-15\n"), std::string::npos) << kept;
}

} // namespace
} // namespace cradle
