#include "runtime/load/content_folder.h"

#include <algorithm>

namespace cradle {

namespace fs = std::filesystem;

std::optional<fs::path> ContentFolder::inside(const std::string& relative_text,
                                              std::string* why) const {
    const fs::path relative(relative_text);
    if (relative_text.empty() || relative.is_absolute()) return std::nullopt;
    std::error_code ec;
    if (canonical_root_.empty()) canonical_root_ = fs::weakly_canonical(root_, ec);
    if (ec) {
        if (why != nullptr) *why = ec.message();
        return std::nullopt;
    }
    const fs::path& root = canonical_root_;
    const fs::path target = fs::weakly_canonical(root_ / relative, ec);
    if (ec) {
        if (why != nullptr) *why = ec.message();
        return std::nullopt;
    }
    const auto [root_end, target_it] =
        std::mismatch(root.begin(), root.end(), target.begin(), target.end());
    if (root_end != root.end()) return std::nullopt;
    // Read by the path the scene gives, from the root as the caller named
    // it: the file system follows it to the same file, and a source that
    // maps relative paths into an app package gets a path it knows, where
    // the resolved one would be absolute.
    return root_ / relative;
}

std::optional<fs::path> ContentFolder::checked_path(const std::string& text, SourcePosition at,
                                                    const char* what,
                                                    Diagnostics& diagnostics) const {
    if (text.empty() || fs::path(text).is_absolute()) {
        diagnostics.fail(at, std::string(what) + " path " + quote_name(text) +
                                 " must be relative to the screens folder");
        return std::nullopt;
    }
    // The file system would take the name only up to the NUL: another file.
    if (const std::size_t nul = text.find('\0'); nul != std::string::npos) {
        diagnostics.fail(at, std::string(what) + " path holds a NUL byte at character " +
                                 std::to_string(nul + 1) + ", which no file name may hold");
        return std::nullopt;
    }
    std::string why;
    std::optional<fs::path> target = inside(text, &why);
    if (!target && !why.empty())
        diagnostics.fail(at, std::string(what) + " path " + quote_name(text) +
                                 " cannot be followed: " + why);
    else if (!target)
        diagnostics.fail(at, std::string(what) + " path " + quote_name(text) +
                                 " leaves the screens folder");
    return target;
}

std::optional<fs::path> ContentFolder::checked_picture(const std::string& text, SourcePosition at,
                                                       const std::string& owner,
                                                       Diagnostics& diagnostics) const {
    std::optional<fs::path> target = checked_path(text, at, "picture", diagnostics);
    std::string error;
    if (target && !check_picture_file(*target, pictures_, error, files_)) {
        diagnostics.fail(at, owner + ": picture " + quote_name(text) + " " + error);
        return std::nullopt;
    }
    return target;
}

} // namespace cradle
