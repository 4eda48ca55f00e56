#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace cradle {

// The one reading of UTF-8 for the whole program: the loader's check of a
// page's bytes, the grapheme walker, typing into a field and search's words
// all decode with it, so that text one of them takes as a character is never
// something another refuses. It lives here, below every stage and component,
// because search/ may include nothing but platform/.

// The code point at `text[i]` and its length in bytes; 0 bytes when the
// sequence there is not well-formed UTF-8: a byte no sequence starts with (a
// stray continuation byte, 0xC0, 0xC1, 0xF5 and up), a sequence cut short by
// the text's end or by a byte that is not a continuation, an overlong form, a
// surrogate (U+D800 to U+DFFF) or a code point past U+10FFFF. `i` is inside
// `text`.
inline std::size_t decode_utf8(std::string_view text, std::size_t i, char32_t& out) {
    const auto byte = [&](std::size_t k) { return static_cast<std::uint8_t>(text[k]); };
    const std::uint8_t lead = byte(i);
    if (lead < 0x80) {
        out = lead;
        return 1;
    }
    // The lead byte gives the length and the range the second byte must be
    // in: the narrower ranges are what rule out overlong forms (0xE0, 0xF0),
    // surrogates (0xED) and code points past U+10FFFF (0xF4).
    std::size_t length = 0;
    std::uint8_t low = 0x80, high = 0xBF;
    char32_t cp = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, cp = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, cp = lead & 0x0F;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, cp = lead & 0x07;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    if (length > text.size() - i) return 0;
    if (byte(i + 1) < low || byte(i + 1) > high) return 0;
    for (std::size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (byte(i + k) & 0x3F);
    }
    out = cp;
    return length;
}

} // namespace cradle
