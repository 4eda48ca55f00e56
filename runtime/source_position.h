#pragma once

#include <string>
#include <vector>

namespace cradle {

// Where something was read from: 1-based line and column.
struct SourcePosition {
    int line = 0;
    int column = 0;
};

// One problem found in the screens, reported as "file:line:column: message".
struct LoadError {
    std::string file;
    SourcePosition position;
    std::string message;

    std::string format() const;
};

using LoadErrors = std::vector<LoadError>;

} // namespace cradle
