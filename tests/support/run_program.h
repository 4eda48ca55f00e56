#pragma once

#include <string>
#include <utility>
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

// The environment a run gets, changed from this process's, and how long it
// may take before it is killed (a guard against a program that never ends;
// `timed_out` then says so).
struct RunEnvironment {
    std::vector<std::string> unset;
    std::vector<std::pair<std::string, std::string>> set;
    int timeout_seconds = 60;
    // Where standard output goes instead of being collected (e.g. /dev/full).
    std::string stdout_path;
    // The most address space the run may take, in bytes (0: no limit).
    unsigned long long address_space_limit = 0;
    // Run as an ordinary user even when the tests run as root, for whom
    // permissions mean nothing (through setpriv, as user and group 65534).
    bool without_privileges = false;
};
struct GuardedResult : ProgramResult {
    bool timed_out = false;
};
GuardedResult run_cradle(const std::vector<std::string>& args, const RunEnvironment& environment);
// The same for a copy of the program at `program` (e.g. beside other fonts).
GuardedResult run_cradle_at(const std::string& program, const std::vector<std::string>& args,
                            const RunEnvironment& environment);
// Where the built program is.
std::string cradle_binary();

// A fresh empty folder under the test's temporary directory.
std::string make_temp_folder(const std::string& name);
void write_file(const std::string& path, const std::string& text);
// The whole file, or "" when it cannot be read.
std::string read_file(const std::string& path);
std::vector<std::string> split_lines(const std::string& text);

} // namespace cradle::testing
