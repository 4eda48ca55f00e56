#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace cradle {

// A decoded picture: 8-bit R, G, B, A for each pixel, row after row, with no
// gaps; the colours are not premultiplied by alpha.
struct RgbaPicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;
};

// Decodes the whole of `bytes` as a PNG of any colour type and depth
// (palettes, grey, 16 bits and tRNS transparency become RGBA) into `out`.
// False with `error` set when the bytes are not a PNG that decodes, or when
// it has more than `max_pixels` pixels; nothing that large is allocated.
bool decode_png(std::string_view bytes, std::uint64_t max_pixels, RgbaPicture& out,
                std::string& error);

} // namespace cradle
