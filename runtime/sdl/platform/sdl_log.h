#pragma once

#include <SDL.h>

#include <string_view>

#include "runtime/trace.h"

namespace cradle {

// Sends every line it is given to SDL's log, in the app's category: lines
// starting "error " as errors, the others as information. On Android that
// log is the system's; on a desktop it is the console.
class SdlLogTrace final : public TraceSink {
public:
    void line(std::string_view text) override;
};

// While it lives, the app's own log lines reach the console as they were
// written, a line each, where SDL would put "INFO: " or "ERROR: " in front;
// the other categories keep SDL's own output. On Android it leaves SDL's
// output alone: that is the system log, which has the priority apart.
class PlainConsoleLog {
public:
    PlainConsoleLog();
    ~PlainConsoleLog();
    PlainConsoleLog(const PlainConsoleLog&) = delete;
    PlainConsoleLog& operator=(const PlainConsoleLog&) = delete;

private:
    static void write(void* self, int category, SDL_LogPriority priority, const char* message);

    SDL_LogOutputFunction previous_ = nullptr;
    void* previous_data_ = nullptr;
};

} // namespace cradle
