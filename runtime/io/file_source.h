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

// Where the loader, the pictures and the fonts get the bytes of a file
// from. On a desktop that is the file system; in an app package a relative
// path may name a file packed inside it. Every source keeps the same
// promises: it never waits on a FIFO or a device, never holds more of a
// file than `max_bytes` + 1 bytes, and on failure says why in a few words
// that follow the file's name ("cannot be read: it is a FIFO, not a
// regular file", "cannot be read: Permission denied").
class FileSource {
public:
    virtual FileRead read(const std::filesystem::path& path, std::size_t max_bytes,
                          std::string& out, std::string& error) const = 0;

protected:
    ~FileSource() = default;
};

} // namespace cradle
