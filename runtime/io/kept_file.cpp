#include "runtime/io/kept_file.h"

#include <system_error>

#include "runtime/io/bounded_file.h"
#include "runtime/io/output_file.h"

namespace cradle {

namespace {

constexpr std::string_view heading =
    "# Kept by Cradle on this device because you asked it to; nothing is sent anywhere.\n"
    "# Delete this file, or use Forget in the app, to remove it.\n";

// A value is one line of printable text: no control bytes, so nothing read
// back can start a line of its own or hide in the terminal.
bool is_kept_value(std::string_view value) {
    if (value.size() > KeptFile::max_value_bytes) return false;
    for (unsigned char c : value) {
        if (c < 0x20 || c == 0x7f) return false;
    }
    return true;
}

} // namespace

bool is_kept_name(std::string_view name) {
    if (name.empty() || name.size() > 32) return false;
    for (char c : name) {
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-')) return false;
    }
    return true;
}

std::string read_kept_text(std::string_view text, const std::string& shown, KeptValuesRead& out) {
    KeptValuesRead read;
    std::size_t line_number = 0;
    for (std::size_t at = 0; at < text.size();) {
        std::size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        const std::string_view line = text.substr(at, end - at);
        at = end + 1;
        ++line_number;
        if (line.empty() || line.front() == '#') continue;
        const std::size_t space = line.find(' ');
        const std::string_view name = line.substr(0, space);
        const std::string_view value =
            space == std::string_view::npos ? std::string_view{} : line.substr(space + 1);
        const std::string where = shown + ":" + std::to_string(line_number) + ": ";
        if (space == std::string_view::npos || !is_kept_name(name))
            return where + "not a 'name value' line; nothing kept is used";
        if (!is_kept_value(value))
            return where + "the value of '" + std::string(name) +
                   "' is not one line of text; nothing kept is used";
        if (!read.emplace(name, value).second)
            return where + "'" + std::string(name) + "' is kept twice; nothing kept is used";
    }
    out = std::move(read);
    return {};
}

std::vector<std::string> KeptFile::load() {
    values_.clear();
    if (path_.empty()) return {};
    const std::string shown = path_.string();
    std::error_code ec;
    if (!std::filesystem::exists(std::filesystem::symlink_status(path_, ec))) return {};
    std::string text, error;
    const FileRead outcome = read_bounded_file(path_, max_bytes, text, error);
    // Too long is its own answer, with no error words of its own.
    if (outcome == FileRead::too_large)
        return {shown + " is longer than " + std::to_string(max_bytes) +
                " bytes; nothing kept is used"};
    if (outcome != FileRead::ok) return {shown + " " + error + "; nothing kept is used"};
    KeptValuesRead read;
    if (std::string problem = read_kept_text(text, shown, read); !problem.empty()) return {problem};
    values_ = std::move(read);
    return {};
}

std::optional<std::string> KeptFile::get(std::string_view name) const {
    auto it = values_.find(name);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

std::string KeptFile::set(std::string_view name, std::string_view value) {
    if (!is_kept_name(name) || !is_kept_value(value))
        return "'" + std::string(name) + "' cannot be kept: not a name and one line of text";
    auto it = values_.find(name);
    if (it != values_.end() && it->second == value) return {};
    values_.insert_or_assign(std::string(name), std::string(value));
    return save();
}

std::string KeptFile::erase(std::string_view name) {
    auto it = values_.find(name);
    if (it == values_.end()) {
        // Nothing to forget here, but a file left behind from an earlier run
        // (one that was ignored as damaged) still goes when nothing is kept.
        return values_.empty() ? save() : std::string{};
    }
    values_.erase(it);
    return save();
}

std::string KeptFile::text_for(const KeptValuesRead& values) {
    std::string text(heading);
    for (const auto& [name, value] : values) text += name + " " + value + "\n";
    return text;
}

std::string KeptFile::save() {
    if (path_.empty()) return {};
    std::error_code ec;
    if (values_.empty()) {
        std::filesystem::remove(path_, ec);
        return ec ? path_.string() + " could not be deleted: " + ec.message() : std::string{};
    }
    std::filesystem::create_directories(path_.parent_path(), ec);
    std::string error;
    if (!write_output_file(path_.string(), text_for(values_), error)) return error;
    return {};
}

} // namespace cradle
