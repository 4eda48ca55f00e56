#include "runtime/view/input/typed_text.h"

#include <cstdint>

namespace cradle {

namespace {

// The code point at `text[i]` and its length in bytes; 0 bytes when the
// sequence there is not valid UTF-8.
std::size_t decode(std::string_view text, std::size_t i, char32_t& out) {
    const auto byte = [&](std::size_t k) { return static_cast<std::uint8_t>(text[k]); };
    const std::uint8_t b0 = byte(i);
    if (b0 < 0x80) {
        out = b0;
        return 1;
    }
    std::size_t n = 0;
    char32_t cp = 0, least = 0;
    if ((b0 & 0xe0) == 0xc0) {
        n = 2, cp = b0 & 0x1f, least = 0x80;
    } else if ((b0 & 0xf0) == 0xe0) {
        n = 3, cp = b0 & 0x0f, least = 0x800;
    } else if ((b0 & 0xf8) == 0xf0) {
        n = 4, cp = b0 & 0x07, least = 0x10000;
    } else {
        return 0; // a continuation byte, or 0xf8 and up
    }
    if (i + n > text.size()) return 0;
    for (std::size_t k = 1; k < n; ++k) {
        if ((byte(i + k) & 0xc0) != 0x80) return 0;
        cp = (cp << 6) | (byte(i + k) & 0x3f);
    }
    if (cp < least || cp > 0x10ffff || (cp >= 0xd800 && cp <= 0xdfff)) return 0;
    out = cp;
    return n;
}

bool is_control(char32_t c) { return c < 0x20 || (c >= 0x7f && c < 0xa0); }

// What is drawn on the character before it rather than on its own.
bool is_mark(char32_t c) {
    return (c >= 0x0300 && c <= 0x036f) || (c >= 0x1ab0 && c <= 0x1aff) ||
           (c >= 0x1dc0 && c <= 0x1dff) || (c >= 0x20d0 && c <= 0x20ff) ||
           (c >= 0xfe00 && c <= 0xfe0f) || (c >= 0xfe20 && c <= 0xfe2f) || c == 0x200d;
}

// The start of the character that ends at `end` (valid UTF-8 before it).
std::size_t start_of_last(std::string_view text, std::size_t end) {
    std::size_t i = end - 1;
    while (i > 0 && (static_cast<std::uint8_t>(text[i]) & 0xc0) == 0x80) --i;
    return i;
}

} // namespace

std::optional<std::string> clean_typed_text(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        char32_t c = 0;
        const std::size_t n = decode(text, i, c);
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

std::string_view first_characters(std::string_view text, std::size_t characters) {
    std::size_t seen = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if ((static_cast<std::uint8_t>(text[i]) & 0xc0) != 0x80 && seen++ == characters)
            return text.substr(0, i);
    }
    return text;
}

bool remove_last_character(std::string& text) {
    if (text.empty()) return false;
    std::size_t end = text.size();
    for (;;) {
        const std::size_t start = start_of_last(text, end);
        char32_t c = 0;
        decode(text, start, c);
        end = start;
        // A mark goes with what it sits on; a mark with nothing before it
        // goes alone.
        if (!is_mark(c) || end == 0) break;
    }
    text.resize(end);
    return true;
}

} // namespace cradle
