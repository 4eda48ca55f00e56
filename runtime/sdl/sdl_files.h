#pragma once

#include "runtime/io/file_source.h"

namespace cradle {

// Files read through SDL's file streams, which on Android also reach the
// files packed inside the app's package when the path is relative. A path
// the file system has is looked at first: anything but a regular file is
// refused before it is opened, as SDL would wait on a FIFO for ever. The
// errors are the file system reader's, word for word.
class SdlFiles final : public FileSource {
public:
    FileRead read(const std::filesystem::path& path, std::size_t max_bytes, std::string& out,
                  std::string& error) const override;
};

const FileSource& sdl_files();

} // namespace cradle
