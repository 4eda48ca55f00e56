#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "runtime/scene/source_position.h"

namespace cradle {

// The first byte of a text that no page may hold: a NUL, or a byte that is
// not part of well-formed UTF-8 (a stray continuation byte, a sequence cut
// short, an overlong form, a surrogate, a code point past U+10FFFF).
struct BadByte {
    SourcePosition position; // its line, and its column counted in bytes
    std::string problem;     // "a NUL byte" or "invalid UTF-8 (byte 0xFF)"
};

std::optional<BadByte> find_bad_byte(std::string_view text);

} // namespace cradle
