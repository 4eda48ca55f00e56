#pragma once

#include <string_view>

#include "platform/services.h"
#include "runtime/trace.h"

namespace cradle {

// The features' own lines, written to the trace as they stand.
class FeatureTraceService final : public FeatureTrace {
public:
    explicit FeatureTraceService(TraceSink& trace) : trace_(trace) {}
    void write(std::string_view line) override { write_line(trace_, {line}); }

private:
    TraceSink& trace_;
};

} // namespace cradle
