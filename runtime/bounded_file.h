#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

namespace cradle {

enum class FileRead {
    ok,        // `out` holds the whole file
    too_large, // the file holds more than `max_bytes`; `out` holds its first max_bytes + 1
    failed,    // nothing could be read; `error` says why
};

// Reads a regular file (symbolic links followed) without ever waiting on it
// or holding more of it than `max_bytes` + 1 bytes: a FIFO, a device, a
// socket or a folder is refused before anything is read from it. `error`,
// on failure, is the reason in a few words, to follow the file's name:
// "cannot be read: it is a FIFO, not a regular file", "cannot be read:
// Permission denied".
FileRead read_bounded_file(const std::filesystem::path& path, std::size_t max_bytes,
                           std::string& out, std::string& error);

} // namespace cradle
