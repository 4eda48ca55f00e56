#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

#include "runtime/io/file_source.h"

namespace cradle {

// Reads a regular file (symbolic links followed) without ever waiting on it
// or holding more of it than `max_bytes` + 1 bytes: a FIFO, a device, a
// socket or a folder is refused before anything is read from it. `error`,
// on failure, is the reason in a few words, to follow the file's name:
// "cannot be read: it is a FIFO, not a regular file", "cannot be read:
// Permission denied".
FileRead read_bounded_file(const std::filesystem::path& path, std::size_t max_bytes,
                           std::string& out, std::string& error);

// What a path names, found without opening it (links followed). `ok` for a
// regular file; else `failed`, with `error` as read_bounded_file words it and
// `system_error` the errno value when the path could not be followed at all
// (0 when it names something that is not a regular file).
FileRead find_regular_file(const std::filesystem::path& path, std::string& error,
                           int& system_error);

// The file system, read with read_bounded_file: what the headless runs, the
// tools and the tests read through.
class SystemFiles final : public FileSource {
public:
    FileRead read(const std::filesystem::path& path, std::size_t max_bytes, std::string& out,
                  std::string& error) const override {
        return read_bounded_file(path, max_bytes, out, error);
    }
};

const FileSource& system_files();

} // namespace cradle
