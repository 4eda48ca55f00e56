#pragma once

#include <string>
#include <string_view>

namespace cradle {

// Writes `bytes` as the whole of the file at `path`, or leaves it as it was.
// A regular file (or a new one) is written to a temporary file in the same
// folder, synced and closed, then renamed over the target, so a reader
// never sees half of it and a failure leaves no trace behind. Anything else
// at the path (a device such as /dev/null, a pipe) is written directly.
// Returns false with `error` set to "PATH: reason" when any step fails.
bool write_output_file(const std::string& path, std::string_view bytes, std::string& error);

// Writes `bytes` to standard output, after whatever the C stream still
// holds; false with `error` set to "standard output: reason" when any of it
// was lost.
bool write_standard_output(std::string_view bytes, std::string& error);

} // namespace cradle
