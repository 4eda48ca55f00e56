#pragma once

#include <string>
#include <vector>

namespace cradle::testing {

struct ProgramResult {
    int exit_code = -1;
    std::string out;
    std::string err;
};

// Runs the built cradle program with `args` (no shell is involved) and
// collects its exit code and both output streams.
ProgramResult run_cradle(const std::vector<std::string>& args);

// A fresh empty folder under the test's temporary directory.
std::string make_temp_folder(const std::string& name);
void write_file(const std::string& path, const std::string& text);
// The whole file, or "" when it cannot be read.
std::string read_file(const std::string& path);
std::vector<std::string> split_lines(const std::string& text);

} // namespace cradle::testing
