#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace cradle {

// Where the shipped screens are. In a web page, where the page packs them
// (/screens); on Android, the root of the app's assets (an empty relative
// path); elsewhere beside the running program (screens_beside). Nothing, and
// `error` says why, when the program cannot be found or has none.
std::optional<std::filesystem::path> shipped_screens_folder(std::string& error);

// The screens of the program at `program`: a screens folder beside it (the
// build tree's), else ../share/cradle/screens (an installed program's), the
// first that holds a scene file. Nothing, and `error` names both folders,
// when neither does. No folder is taken from where the program was built:
// a program copied away from its screens says so rather than read a source
// tree that may no longer be the one it was built from.
std::optional<std::filesystem::path> screens_beside(const std::filesystem::path& program,
                                                    std::string& error);

} // namespace cradle
