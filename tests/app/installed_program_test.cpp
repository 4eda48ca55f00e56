// The program as it is installed: away from the build tree it draws with the
// system's Noto Sans, found through fontconfig, and refuses a stand-in for
// any face; away from its screens it says where it looked, never reading the
// source tree; it says the version git gives the commit it was built from;
// its man page keeps up with its options.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <regex>
#include <set>

#include "app/command_line.h"
#include "tests/support/run_program.h"

namespace cradle {
namespace {

namespace fs = std::filesystem;

const fs::path system_noto = "/usr/share/fonts/truetype/noto";

// The project's version as CMakeLists.txt declares it.
std::string project_version() {
    const std::string cmake = testing::read_file(CRADLE_SOURCE_DIR "/CMakeLists.txt");
    std::smatch m;
    if (!std::regex_search(cmake, m, std::regex(R"(project\(cradle VERSION ([0-9.]+))")))
        return "(no version in CMakeLists.txt)";
    return m[1];
}

TEST(InstalledProgram, DrawsWithTheSystemsNotoSansAndRefusesAStandIn) {
    // A font folder for fontconfig: each entry copies a system file under
    // the name it gets there.
    struct Case {
        const char* what;
        std::vector<std::pair<const char*, const char*>> files;
        const char* error; // empty: the picture is drawn
    };
    const Case cases[] = {
        {"the four faces",
         {{"NotoSans-Regular.ttf", "NotoSans-Regular.ttf"},
          {"NotoSans-Bold.ttf", "NotoSans-Bold.ttf"},
          {"NotoSans-Italic.ttf", "NotoSans-Italic.ttf"},
          {"NotoSans-BoldItalic.ttf", "NotoSans-BoldItalic.ttf"}},
         ""},
        // fontconfig answers a bold request with the regular face, which
        // SDL_ttf would draw as it is: text measured too narrow.
        {"no bold faces",
         {{"NotoSans-Regular.ttf", "NotoSans-Regular.ttf"},
          {"NotoSans-Italic.ttf", "NotoSans-Italic.ttf"}},
         "the system has no Noto Sans Bold (fontconfig offers "},
        // The file names are the ones asked for; the fonts are another family.
        {"Noto Serif under Noto Sans's file names",
         {{"NotoSerif-Regular.ttf", "NotoSans-Regular.ttf"},
          {"NotoSerif-Bold.ttf", "NotoSans-Bold.ttf"},
          {"NotoSerif-Italic.ttf", "NotoSans-Italic.ttf"},
          {"NotoSerif-BoldItalic.ttf", "NotoSans-BoldItalic.ttf"}},
         "the system has no Noto Sans Regular (fontconfig offers "},
        {"no fonts at all", {}, "Noto Sans Regular"},
    };

    // What the build's own program draws: a page with headings in bold.
    const std::string dir = testing::make_temp_folder("installed");
    testing::write_file(dir + "/topic.script", "frame\ntap Topic_ParentalCare\nframe\n");
    const testing::ProgramResult built = testing::run_cradle(
        {"--screenshot", dir + "/built.png", "--script", dir + "/topic.script"});
    ASSERT_EQ(built.exit_code, 0) << built.err;
    const std::string built_png = testing::read_file(dir + "/built.png");
    ASSERT_FALSE(built_png.empty());

    // The program in a folder outside the build tree, laid out as installed:
    // its screens in ../share/cradle/screens, no fonts beside it.
    const std::string program = dir + "/bin/cradle";
    fs::create_directories(dir + "/bin");
    fs::copy_file(testing::cradle_binary(), program);
    fs::create_directories(dir + "/share/cradle");
    fs::create_directory_symlink(fs::path(CRADLE_SOURCE_DIR) / "screens",
                                 dir + "/share/cradle/screens");

    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string here = dir + "/case-" + std::to_string(++n);
        fs::create_directories(here + "/fonts");
        for (const auto& [from, to] : c.files) {
            ASSERT_TRUE(fs::exists(system_noto / from)) << "install fonts-noto-core";
            fs::copy_file(system_noto / from, here + "/fonts/" + to);
        }
        testing::write_file(here + "/fonts.conf",
                            "<?xml version=\"1.0\"?>\n"
                            "<!DOCTYPE fontconfig SYSTEM \"urn:fontconfig:fonts.dtd\">\n"
                            "<fontconfig><dir>" +
                                here + "/fonts</dir><cachedir>" + here +
                                "/cache</cachedir></fontconfig>\n");
        testing::RunEnvironment env;
        env.set = {{"FONTCONFIG_FILE", here + "/fonts.conf"}};
        env.unset = {"FONTCONFIG_PATH", "FONTCONFIG_SYSROOT"};
        const std::string png = here + "/shot.png";
        const testing::GuardedResult r = testing::run_cradle_at(
            program, {"--screenshot", png, "--script", dir + "/topic.script"}, env);
        ASSERT_FALSE(r.timed_out);
        if (*c.error == '\0') {
            EXPECT_EQ(r.exit_code, 0) << r.err;
            EXPECT_TRUE(testing::read_file(png) == built_png)
                << "the picture differs from the build tree's";
        } else {
            EXPECT_EQ(r.exit_code, 1) << r.err;
            // Where it looked first, then what the system lacks.
            EXPECT_TRUE(
                r.err.starts_with("cradle: no fonts beside the program (" + dir + "/bin/fonts), "))
                << r.err;
            EXPECT_NE(r.err.find(c.error), std::string::npos) << r.err;
            EXPECT_NE(r.err.find("install fonts-noto-core"), std::string::npos) << r.err;
            EXPECT_FALSE(fs::exists(png));
        }
    }
}

TEST(InstalledProgram, AwayFromItsScreensItSaysWhereItLookedInEveryMode) {
    const std::string dir = testing::make_temp_folder("alone");
    const std::string program = dir + "/bin/cradle";
    fs::create_directories(dir + "/bin");
    fs::copy_file(testing::cradle_binary(), program);
    testing::write_file(dir + "/visit.script", "frame\n");
    const std::string expected = "cradle: no screens beside the program: neither " + dir +
                                 "/bin/screens nor " + dir +
                                 "/share/cradle/screens holds scene.yaml; install cradle with "
                                 "its screens, or give --screens DIR\n";
    struct Run {
        const char* what;
        std::vector<std::string> args;
    };
    const Run runs[] = {
        {"check", {"--check"}},
        {"headless", {"--headless", "--script", dir + "/visit.script"}},
        {"screenshot", {"--screenshot", dir + "/home.png"}},
        {"window", {}},
    };
    testing::RunEnvironment env;
    env.unset = {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"};
    for (const Run& run : runs) {
        SCOPED_TRACE(run.what);
        const testing::GuardedResult r = testing::run_cradle_at(program, run.args, env);
        ASSERT_FALSE(r.timed_out);
        EXPECT_EQ(r.exit_code, 1);
        EXPECT_EQ(r.err, expected);
        EXPECT_EQ(r.out, "");
    }
    EXPECT_FALSE(fs::exists(dir + "/home.png"));

    // Told where they are, it needs nothing beside it for the screens.
    const testing::GuardedResult told = testing::run_cradle_at(
        program, {"--check", "--screens", std::string(CRADLE_SOURCE_DIR) + "/screens"}, env);
    EXPECT_EQ(told.exit_code, 0) << told.err;

    // A screens folder beside it that holds no scene file is not taken for one.
    fs::create_directories(dir + "/bin/screens/content");
    const testing::GuardedResult empty = testing::run_cradle_at(program, {"--check"}, env);
    EXPECT_EQ(empty.exit_code, 1);
    EXPECT_EQ(empty.err, expected);
}

// What a shell command prints, without its last newline; nothing when it fails.
std::optional<std::string> output_of(const std::string& command) {
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    if (!pipe) return std::nullopt;
    std::string out;
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe.get()) != nullptr) out += buffer;
    if (pclose(pipe.release()) != 0) return std::nullopt;
    if (out.ends_with('\n')) out.pop_back();
    return out;
}

// The version a build of this tree gives, as git tells it: the description
// of the commit where the tree is a checkout of its own, else the version
// CMakeLists.txt declares.
std::string expected_version() {
    const std::string git = "git -C '" + std::string(CRADLE_SOURCE_DIR) + "' ";
    const std::optional<std::string> top = output_of(git + "rev-parse --show-toplevel 2>/dev/null");
    std::error_code ec;
    if (!top || !fs::equivalent(*top, CRADLE_SOURCE_DIR, ec)) return project_version();
    if (const auto described =
            output_of(git + "describe --tags --match 'v[0-9]*' HEAD 2>/dev/null"))
        return described->substr(described->starts_with('v') ? 1 : 0);
    if (const auto commit = output_of(git + "rev-parse --short HEAD 2>/dev/null"))
        return project_version() + "-g" + *commit;
    return project_version();
}

TEST(InstalledProgram, VersionIsGitsDescriptionOfTheBuildAndStandsAlone) {
    const std::string version = expected_version();
    const testing::ProgramResult r = testing::run_cradle({"--version"});
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(r.out, "cradle " + version + "\n");
    EXPECT_EQ(r.err, "");

    const testing::ProgramResult both = testing::run_cradle({"--version", "--check"});
    EXPECT_EQ(both.exit_code, 2);
    EXPECT_NE(both.err.find("choose one mode"), std::string::npos) << both.err;
    EXPECT_EQ(both.out, "");

    const testing::ProgramResult help = testing::run_cradle({"--help"});
    EXPECT_NE(help.out.find("\n  --version "), std::string::npos) << help.out;
}

TEST(InstalledProgram, ManPageCoversEveryOptionOfTheUsageTextAndTheVersion) {
    const std::string page = testing::read_file(CRADLE_SOURCE_DIR "/docs/cradle.1");
    ASSERT_FALSE(page.empty());
    std::set<std::string> options;
    const std::string usage = usage_text;
    const std::regex option(R"(--[a-z]+)");
    for (auto it = std::sregex_iterator(usage.begin(), usage.end(), option);
         it != std::sregex_iterator(); ++it)
        options.insert(it->str());
    EXPECT_GT(options.size(), 15u);
    for (const std::string& o : options) {
        // roff writes each hyphen of an option as \-.
        const std::string roff = "\\-\\-" + o.substr(2);
        EXPECT_NE(page.find(roff), std::string::npos) << o << " is not in docs/cradle.1";
    }
    for (const char* code : {"\n.B 0\n", "\n.B 1\n", "\n.B 2\n"})
        EXPECT_NE(page.find(code), std::string::npos) << "exit status" << code;
    EXPECT_NE(page.find("\"cradle " + project_version() + "\""), std::string::npos)
        << "the .TH line names another version";
}

} // namespace
} // namespace cradle
