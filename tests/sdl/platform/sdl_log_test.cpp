// The window's log and error lines go through SDL's log, which on a phone
// is the system log; on a desktop console they read as they always have.
#include <unistd.h>

#include <SDL.h>

#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "runtime/headless/stream_trace.h"
#include "runtime/sdl/platform/sdl_log.h"
#include "tests/support/run_program.h"

namespace cradle {
namespace {

struct Logged {
    int category;
    SDL_LogPriority priority;
    std::string message;
};

// SDL's output replaced, for as long as it lives, by one that keeps every message.
class LogCapture {
public:
    LogCapture() {
        SDL_LogGetOutputFunction(&previous_, &previous_data_);
        SDL_LogSetOutputFunction(&LogCapture::keep, this);
    }
    ~LogCapture() { SDL_LogSetOutputFunction(previous_, previous_data_); }
    std::vector<Logged> messages;

private:
    static void keep(void* self, int category, SDL_LogPriority priority, const char* message) {
        static_cast<LogCapture*>(self)->messages.push_back({category, priority, message});
    }
    SDL_LogOutputFunction previous_ = nullptr;
    void* previous_data_ = nullptr;
};

TEST(SdlLog, TheWindowsLogAndErrorLinesReachSdlsLog) {
    LogCapture capture;
    TraceRecorder all;
    SdlLogTrace log;
    LogCopyTrace trace(all, log);
    const std::vector<std::string> lines = {
        "frame 1",
        "log info Banner is showing",
        "op Menu.MenuButtonONE",
        "error null-reference Menu.MenuButtonONE Menu.menuPannel_1",
        "log info 100% of %s and %n stay as written",
        "logged not a log line",
        "error  two spaces",
    };
    for (const std::string& line : lines) trace.line(line);
    EXPECT_EQ(all.lines, lines) << "the trace keeps every line";
    const struct {
        SDL_LogPriority priority;
        const char* message;
    } expected[] = {
        {SDL_LOG_PRIORITY_INFO, "log info Banner is showing"},
        {SDL_LOG_PRIORITY_ERROR, "error null-reference Menu.MenuButtonONE Menu.menuPannel_1"},
        {SDL_LOG_PRIORITY_INFO, "log info 100% of %s and %n stay as written"},
        {SDL_LOG_PRIORITY_ERROR, "error  two spaces"},
    };
    ASSERT_EQ(capture.messages.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(expected[i].message);
        EXPECT_EQ(capture.messages[i].category, SDL_LOG_CATEGORY_APPLICATION);
        EXPECT_EQ(capture.messages[i].priority, expected[i].priority);
        EXPECT_EQ(capture.messages[i].message, expected[i].message);
    }
}

// What SDL's log prints on standard error while `log` runs.
std::string standard_error_of(void (*log)()) {
    const std::string file = testing::make_temp_folder("stderr") + "/err";
    std::fflush(stderr);
    const int saved = dup(2);
    std::FILE* to = std::fopen(file.c_str(), "w");
    EXPECT_NE(to, nullptr);
    dup2(fileno(to), 2);
    log();
    std::fflush(stderr);
    dup2(saved, 2);
    close(saved);
    std::fclose(to);
    return testing::read_file(file);
}

TEST(SdlLog, OnTheConsoleTheAppsLinesReadAsWrittenAndSdlsOwnKeepTheirPrefix) {
    const std::string plain = standard_error_of([] {
        const PlainConsoleLog console;
        SdlLogTrace log;
        log.line("log info Banner is showing");
        log.line("error null-reference Menu.MenuButtonONE Menu.menuPannel_1");
        SDL_LogCritical(SDL_LOG_CATEGORY_VIDEO, "%s", "a driver's complaint");
    });
    EXPECT_EQ(plain, "log info Banner is showing\n"
                     "error null-reference Menu.MenuButtonONE Menu.menuPannel_1\n"
                     "CRITICAL: a driver's complaint\n");
    // Once it is gone SDL's own output is back, prefix and all.
    const std::string after = standard_error_of([] {
        { const PlainConsoleLog console; }
        SdlLogTrace().line("log info Banner is showing");
    });
    EXPECT_EQ(after, "INFO: log info Banner is showing\n");
}

} // namespace
} // namespace cradle
