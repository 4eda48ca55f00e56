#pragma once

#include <cerrno>
#include <cstdio>

#include "runtime/trace.h"

namespace cradle {

// Writes the trace to a stream, a line per event. With `flush_each`, every
// line is on disk as soon as it is written, for a reader that watches.
// A write the stream refuses is remembered, with the system's reason, for
// the caller to report: the trace is the run's result, and a lost line
// must not pass for a good run.
class StreamTrace final : public TraceSink {
public:
    explicit StreamTrace(std::FILE* out, bool flush_each = false)
        : out_(out), flush_each_(flush_each) {}

    void line(std::string_view text) override {
        if (out_ == nullptr) return;
        errno = 0;
        if (std::fwrite(text.data(), 1, text.size(), out_) != text.size() ||
            std::fputc('\n', out_) == EOF || (flush_each_ && std::fflush(out_) != 0))
            failed();
    }
    bool enabled() const override { return out_ != nullptr; }

    // Sends on what the stream still holds; false once any line was lost.
    bool flush() {
        if (out_ == nullptr) return true;
        errno = 0;
        if (std::fflush(out_) != 0 || std::ferror(out_) != 0) failed();
        return error_ == 0;
    }
    // Flushes and closes the stream, which the caller hands over with
    // this; later lines are dropped. False once any line was lost.
    bool close() {
        if (out_ == nullptr) return error_ == 0;
        flush();
        errno = 0;
        if (std::fclose(out_) != 0) failed();
        out_ = nullptr;
        return error_ == 0;
    }
    // The reason (an errno value) the first lost line was lost for; 0 for none.
    int error() const { return error_; }

private:
    void failed() {
        if (error_ == 0) error_ = errno != 0 ? errno : EIO;
    }

    std::FILE* out_;
    bool flush_each_;
    int error_ = 0;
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
