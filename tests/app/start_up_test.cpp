// What the program needs at start-up is checked at start-up: a damaged face
// among the fonts stops it there, naming the file, whatever it was asked to
// do and whether or not the first screen uses that face.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/run_program.h"

namespace cradle {
namespace {

namespace fs = std::filesystem;

// The program copied into `dir`, with the fonts beside it, where it looks
// for them first, and the screens.
std::string program_with_own_fonts(const std::string& dir) {
    const fs::path built(testing::cradle_binary());
    fs::copy_file(built, fs::path(dir) / "cradle");
    fs::create_directory_symlink(fs::path(CRADLE_SOURCE_DIR) / "screens",
                                 fs::path(dir) / "screens");
    fs::create_directories(fs::path(dir) / "fonts");
    for (const auto& entry : fs::directory_iterator(built.parent_path() / "fonts"))
        fs::copy_file(entry.path(), fs::path(dir) / "fonts" / entry.path().filename());
    return dir + "/cradle";
}

TEST(StartUp, ADamagedFontFaceStopsTheProgramBeforeAnythingIsDrawn) {
    struct Damage {
        const char* what;
        std::string (*damage)(const std::string& bytes);
    };
    const Damage damages[] = {
        {"scrambled after its header",
         [](const std::string& bytes) {
             std::string out = bytes;
             for (std::size_t i = 12; i < out.size(); ++i)
                 out[i] = static_cast<char>((i * 2654435761u) >> 13);
             return out;
         }},
        {"cut to its first kilobyte",
         [](const std::string& bytes) { return bytes.substr(0, 1024); }},
        {"empty", [](const std::string&) { return std::string(); }},
    };
    for (const Damage& d : damages) {
        SCOPED_TRACE(d.what);
        const std::string dir = testing::make_temp_folder(std::string("fonts-") + d.what);
        const std::string program = program_with_own_fonts(dir);
        const std::string italic = dir + "/fonts/NotoSans-Italic.ttf";
        testing::write_file(italic, d.damage(testing::read_file(italic)));

        // The home screen draws no italic, and the window has no display
        // to open on: both used to go on without noticing.
        struct Run {
            const char* what;
            std::vector<std::string> args;
        };
        const Run runs[] = {
            {"screenshot", {"--screenshot", dir + "/home.png"}},
            {"window", {}},
        };
        for (const Run& run : runs) {
            SCOPED_TRACE(run.what);
            testing::RunEnvironment env;
            env.unset = {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"};
            env.timeout_seconds = 30;
            const testing::GuardedResult r = testing::run_cradle_at(program, run.args, env);
            EXPECT_EQ(r.exit_code, 1) << r.err;
            EXPECT_TRUE(r.err.starts_with("cradle: " + italic + ": ")) << r.err;
            EXPECT_FALSE(fs::exists(dir + "/home.png"));
        }
    }
}

// Short of memory the program ends with exit 1 and says so, or manages
// (a loader thread it cannot start, it does without); never abort().
TEST(StartUp, LowMemoryEndsWithAMessageNeverASignal) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer reserves more address space than any of these limits";
#else
    int failed_clearly = 0;
    for (const int megabytes : {40, 45, 50, 55, 60, 70, 80}) {
        SCOPED_TRACE(std::to_string(megabytes) + " MB");
        testing::RunEnvironment env;
        env.address_space_limit = static_cast<unsigned long long>(megabytes) << 20;
        const testing::GuardedResult r = testing::run_cradle({"--check"}, env);
        ASSERT_FALSE(r.timed_out);
        EXPECT_TRUE(r.exit_code == 0 || r.exit_code == 1) << r.exit_code << ": " << r.err;
        if (r.exit_code == 1) {
            EXPECT_TRUE(r.err.starts_with("cradle: out of memory")) << r.err;
            ++failed_clearly;
        }
    }
    std::cout << failed_clearly << " of the limits ended the run with the message\n";
#endif
}

// Helper threads would each reserve an allocator arena of 64 MB of address
// space; under a limit the pages are read on the loading thread alone, and
// the shipped screens fit.
TEST(StartUp, UnderAnAddressSpaceLimitTheShippedScreensStillLoad) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer reserves more address space than any of these limits";
#else
    for (const int megabytes : {45, 55, 60}) {
        SCOPED_TRACE(std::to_string(megabytes) + " MB");
        testing::RunEnvironment env;
        env.address_space_limit = static_cast<unsigned long long>(megabytes) << 20;
        const testing::GuardedResult r = testing::run_cradle({"--check"}, env);
        EXPECT_EQ(r.exit_code, 0) << r.err;
    }
#endif
}

} // namespace
} // namespace cradle
