#include "runtime/load/text_bytes.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace cradle {

namespace {

// How many bytes the well-formed sequence at `i` takes, or 0 when there is
// none there.
std::size_t sequence_length(std::string_view text, std::size_t i) {
    const auto at = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = at(i);
    if (lead < 0x80) return 1;
    // The lead byte gives the length and the range the second byte must be
    // in: the narrower ranges rule out overlong forms, surrogates and code
    // points past U+10FFFF.
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    if (i + length > text.size()) return 0;
    if (at(i + 1) < low || at(i + 1) > high) return 0;
    for (std::size_t k = 2; k < length; ++k) {
        if (at(i + k) < 0x80 || at(i + k) > 0xBF) return 0;
    }
    return length;
}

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
        const std::size_t length = sequence_length(text, i);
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
