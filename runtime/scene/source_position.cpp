/*
 * Formats load errors and shortens long names for messages, whole paths being shortened one id at
 * a time.
 */
#include "runtime/scene/source_position.h"

namespace cradle {

std::string LoadError::format() const {
    return file + ":" + std::to_string(position.line) + ":" + std::to_string(position.column) +
           ": " + message;
}

namespace {

constexpr std::size_t shown_bytes = 60;

// The first `shown_bytes` of `name`, cut before a character they would split.
std::string_view head_of(std::string_view name) {
    // Needs a name longer than 60 bytes, or name[end] is out of range; both callers check. Bytes
    // of the form 10xxxxxx continue a UTF-8 character: if a three-byte one starts at index 58,
    // `end` steps from 60 to 58 and the character is left out whole.
    std::size_t end = shown_bytes;
    while (end > 0 && (static_cast<unsigned char>(name[end]) & 0xC0) == 0x80) --end;
    return name.substr(0, end);
}

} // namespace

std::string shorten_name(std::string_view name) {
    if (name.size() <= shown_bytes) return std::string(name);
    return std::string(head_of(name)) + "\xE2\x80\xA6 (" + std::to_string(name.size()) + " bytes)";
}

std::string shorten_path(std::string_view path) {
    std::string out;
    for (;;) {
        const std::size_t slash = path.find('/');
        // Without a slash this takes all that remains, so the last id is written before the
        // return.
        out += shorten_name(path.substr(0, slash));
        if (slash == std::string_view::npos) return out;
        out += '/';
        path.remove_prefix(slash + 1);
    }
}

std::string quote_name(std::string_view name) {
    if (name.size() <= shown_bytes) return "'" + std::string(name) + "'";
    return "'" + std::string(head_of(name)) + "\xE2\x80\xA6' (" + std::to_string(name.size()) +
           " bytes)";
}

} // namespace cradle
