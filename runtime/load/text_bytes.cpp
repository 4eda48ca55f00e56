#include "runtime/load/text_bytes.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "platform/utf8.h"

namespace cradle {

namespace {

// The first bad byte's index, or the text's size when there is none. Pages
// are mostly ASCII without NULs, which is skipped eight bytes at a time.
std::size_t first_bad_byte(std::string_view text) {
    constexpr std::uint64_t low_bits = 0x0101010101010101ull;
    constexpr std::uint64_t high_bits = 0x8080808080808080ull;
    std::size_t i = 0;
    while (i < text.size()) {
        for (std::uint64_t w; i + 8 <= text.size(); i += 8) {
            std::memcpy(&w, text.data() + i, 8);
            // A byte at or above 0x80, or one that is zero.
            if ((w & high_bits) != 0 || ((w - low_bits) & ~w & high_bits) != 0) break;
        }
        if (i == text.size()) break;
        if (text[i] == '\0') return i;
        char32_t ignored = 0;
        const std::size_t length = decode_utf8(text, i, ignored);
        if (length == 0) return i;
        i += length;
    }
    return text.size();
}

} // namespace

std::optional<BadByte> find_bad_byte(std::string_view text) {
    const std::size_t i = first_bad_byte(text);
    if (i == text.size()) return std::nullopt;
    // Columns count bytes, as cmark's positions do.
    const std::string_view before = text.substr(0, i);
    const std::size_t line_start = before.rfind('\n') + 1; // 0 when there is none
    const SourcePosition at{static_cast<int>(std::count(before.begin(), before.end(), '\n')) + 1,
                            static_cast<int>(i - line_start) + 1};
    if (text[i] == '\0') return BadByte{at, "a NUL byte"};
    char hex[8];
    std::snprintf(hex, sizeof hex, "0x%02X", static_cast<unsigned char>(text[i]));
    return BadByte{at, "invalid UTF-8 (byte " + std::string(hex) + ")"};
}

} // namespace cradle
