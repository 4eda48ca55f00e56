#pragma once

#include <string>
#include <string_view>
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

// A name from the screens as a message shows it: whole when short, else its
// first 60 bytes (never half a character) and how long it is, so that a
// name as long as the file does not fill the terminal.
std::string shorten_name(std::string_view name);
// An element's path with each of its ids shortened so.
std::string shorten_path(std::string_view path);
// The same in quotes: 'name', or 'first bytes…' (3145728 bytes).
std::string quote_name(std::string_view name);

} // namespace cradle
