#pragma once

#include <cstdio>

#include "runtime/trace.h"

namespace cradle {

// Writes the trace to a stream, a line per event. With `flush_each`, every
// line is on disk as soon as it is written, for a reader that watches.
class StreamTrace final : public TraceSink {
public:
    explicit StreamTrace(std::FILE* out, bool flush_each = false)
        : out_(out), flush_each_(flush_each) {}

    void line(std::string_view text) override {
        if (out_ == nullptr) return;
        std::fwrite(text.data(), 1, text.size(), out_);
        std::fputc('\n', out_);
        if (flush_each_) std::fflush(out_);
    }
    bool enabled() const override { return out_ != nullptr; }

private:
    std::FILE* out_;
    bool flush_each_;
};

// Passes every line on, and copies the app's log and error lines to a
// second sink: in a window they belong on the console too.
class LogCopyTrace final : public TraceSink {
public:
    LogCopyTrace(TraceSink& all, TraceSink& log) : all_(all), log_(log) {}

    void line(std::string_view text) override {
        all_.line(text);
        if (text.starts_with("error ") || text.starts_with("log ")) log_.line(text);
    }

private:
    TraceSink& all_;
    TraceSink& log_;
};

} // namespace cradle
