#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace cradle {

// Receives the runtime's trace, one event a line, without the newline.
class TraceSink {
public:
    virtual void line(std::string_view text) = 0;
    // False when nothing is kept: the runtime then builds no lines at all,
    // which keeps the frame loop free of allocations.
    virtual bool enabled() const { return true; }

protected:
    ~TraceSink() = default;
};

// Writes one line joined from `parts`; a sink that keeps nothing gets no
// line built for it.
inline void write_line(TraceSink& sink, std::initializer_list<std::string_view> parts) {
    if (!sink.enabled()) return;
    std::string text;
    for (std::string_view part : parts) text += part;
    sink.line(text);
}

// Keeps the trace in memory, for tests and tools.
class TraceRecorder final : public TraceSink {
public:
    void line(std::string_view text) override { lines.emplace_back(text); }
    std::vector<std::string> lines;
};

// Drops the trace.
class NullTrace final : public TraceSink {
public:
    void line(std::string_view) override {}
    bool enabled() const override { return false; }
};

} // namespace cradle
