#include "runtime/load/text_bytes.h"

#include <cstdio>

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

} // namespace

std::optional<BadByte> find_bad_byte(std::string_view text) {
    SourcePosition at{1, 1};
    for (std::size_t i = 0; i < text.size();) {
        if (text[i] == '\0') return BadByte{at, "a NUL byte"};
        const std::size_t length = sequence_length(text, i);
        if (length == 0) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "0x%02X", static_cast<unsigned char>(text[i]));
            return BadByte{at, "invalid UTF-8 (byte " + std::string(hex) + ")"};
        }
        if (text[i] == '\n') {
            ++at.line;
            at.column = 1;
        } else {
            at.column += static_cast<int>(length);
        }
        i += length;
    }
    return std::nullopt;
}

} // namespace cradle
