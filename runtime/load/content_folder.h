#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "runtime/io/file_source.h"
#include "runtime/io/picture_check.h"
#include "runtime/load/diagnostics.h"

namespace cradle {

// The screens folder as the scene file's paths see it: every page and
// picture it names must stay inside it, and is read through `files`.
class ContentFolder {
public:
    ContentFolder(const std::filesystem::path& root, PictureCheck pictures, const FileSource& files)
        : root_(root), pictures_(pictures), files_(files) {}

    const std::filesystem::path& root() const { return root_; }
    const FileSource& files() const { return files_; }

    // The file `relative_text` names, if it is inside the folder. `why`,
    // when given, gets the file system's reason when the path cannot be
    // followed at all (a folder without permission, a loop of links).
    std::optional<std::filesystem::path> inside(const std::string& relative_text,
                                                std::string* why = nullptr) const;

    // The path `text` (written at `at`), when it stays inside the folder;
    // else a problem at `at`, worded for a `what` path ("content", "picture").
    std::optional<std::filesystem::path> checked_path(const std::string& text, SourcePosition at,
                                                      const char* what,
                                                      Diagnostics& diagnostics) const;

    // The picture `text` names, when it is inside the folder and a PNG
    // within the pixel budget (decoded too when the screens are checked);
    // else a problem at `at` that names `owner`.
    std::optional<std::filesystem::path> checked_picture(const std::string& text, SourcePosition at,
                                                         const std::string& owner,
                                                         Diagnostics& diagnostics) const;

private:
    const std::filesystem::path& root_;
    const PictureCheck pictures_;
    const FileSource& files_;
    // The folder as the file system has it, found once.
    mutable std::filesystem::path canonical_root_;
};

} // namespace cradle
