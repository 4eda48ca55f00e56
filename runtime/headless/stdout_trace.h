#pragma once

#include <cstdio>

#include "runtime/trace.h"

namespace cradle {

// Writes the trace to standard output, a line per event.
class StdoutTrace final : public TraceSink {
public:
    void line(std::string_view text) override {
        std::fwrite(text.data(), 1, text.size(), stdout);
        std::fputc('\n', stdout);
    }
};

} // namespace cradle
