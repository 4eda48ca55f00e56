#pragma once

#include <chrono>
#include <string>
#include <vector>

namespace cradle {

// Times the phases of a run from main() on, for `--timing`: each mark is
// the time since the clock was made, so the last one is the whole run.
class PhaseClock {
public:
    void mark(const char* phase) {
        const auto now = std::chrono::steady_clock::now();
        marks_.push_back({phase, std::chrono::duration<double, std::milli>(now - start_).count()});
    }

    // "timing load 3.10 ms, start 3.31 ms, ..."
    std::string line() const {
        std::string out = "timing";
        char buffer[64];
        for (std::size_t i = 0; i < marks_.size(); ++i) {
            std::snprintf(buffer, sizeof buffer, "%s %s %.2f ms", i == 0 ? "" : ",",
                          marks_[i].phase, marks_[i].ms);
            out += buffer;
        }
        return out;
    }

private:
    struct Mark {
        const char* phase;
        double ms;
    };
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
    std::vector<Mark> marks_;
};

} // namespace cradle
