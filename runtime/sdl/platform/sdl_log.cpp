/*
 * Carries the app's trace lines into SDL's log and, for the lifetime of a PlainConsoleLog, writes
 * them to stderr without a prefix. Both halves meet in the application category, which SdlLogTrace
 * logs under and write picks out.
 */
#include "runtime/sdl/platform/sdl_log.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace cradle {

void SdlLogTrace::line(std::string_view text) {
    // A copy ends in a NUL, and "%s" keeps a '%' in the text from being read as a format.
    const std::string message(text);
    if (text.starts_with("error "))
        SDL_LogError(SDL_LOG_CATEGORY_APPLICATION, "%s", message.c_str());
    else
        SDL_LogInfo(SDL_LOG_CATEGORY_APPLICATION, "%s", message.c_str());
}

PlainConsoleLog::PlainConsoleLog() {
    // Read before it is replaced: write forwards to it and the destructor puts it back.
    SDL_LogGetOutputFunction(&previous_, &previous_data_);
#ifndef __ANDROID__
    SDL_LogSetOutputFunction(&PlainConsoleLog::write, this);
#endif
}

PlainConsoleLog::~PlainConsoleLog() { SDL_LogSetOutputFunction(previous_, previous_data_); }

void PlainConsoleLog::write(void* self, int category, SDL_LogPriority priority,
                            const char* message) {
    if (category != SDL_LOG_CATEGORY_APPLICATION) {
        // The previous function gets its own data pointer back, not this object.
        const auto* log = static_cast<const PlainConsoleLog*>(self);
        if (log->previous_ != nullptr)
            log->previous_(log->previous_data_, category, priority, message);
        return;
    }
    std::fwrite(message, 1, std::strlen(message), stderr);
    std::fputc('\n', stderr);
}

} // namespace cradle
