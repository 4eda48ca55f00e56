#include "runtime/view/input/typed_text.h"

#include <cstdint>

#include "platform/utf8.h"
#include "runtime/view/graphemes.h"

namespace cradle {

namespace {

bool is_control(char32_t c) { return c < 0x20 || (c >= 0x7f && c < 0xa0); }

} // namespace

std::optional<std::string> clean_typed_text(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        char32_t c = 0;
        const std::size_t n = decode_utf8(text, i, c);
        if (n == 0) return std::nullopt;
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            // CR LF: the LF makes the one space.
        } else if (c == '\r' || c == '\n' || c == '\t') {
            out += ' ';
        } else if (!is_control(c)) {
            out.append(text.substr(i, n));
        }
        i += n;
    }
    return out;
}

std::size_t count_characters(std::string_view text) {
    std::size_t n = 0;
    for (const char byte : text) {
        if ((static_cast<std::uint8_t>(byte) & 0xc0) != 0x80) ++n;
    }
    return n;
}

std::string_view first_whole_characters(std::string_view text, std::size_t characters) {
    std::size_t kept = 0, seen = 0;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t end = grapheme_end(text, i);
        seen += count_characters(text.substr(i, end - i));
        if (seen > characters) break;
        kept = i = end;
    }
    return text.substr(0, kept);
}

bool remove_last_character(std::string& text) {
    if (text.empty()) return false;
    text.resize(grapheme_start(text, text.size()));
    return true;
}

} // namespace cradle
