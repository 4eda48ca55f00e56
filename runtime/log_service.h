#pragma once

#include <string_view>

#include "platform/services.h"
#include "runtime/trace.h"

namespace cradle {

// The app's log, one `log info` line in the trace each.
class LogService final : public Log {
public:
    explicit LogService(TraceSink& trace) : trace_(trace) {}
    void info(std::string_view text) override { write_line(trace_, {"log info ", text}); }

private:
    TraceSink& trace_;
};

} // namespace cradle
