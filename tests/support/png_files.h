#pragma once

#include <cstdint>
#include <string>

namespace cradle::testing {

// A PNG file's bytes built by hand, chunk by chunk, each with its true
// checksum: the PNG signature, an IHDR claiming `width` x `height` RGBA
// pixels, one IDAT holding a zlib stream of a single empty row, and IEND.
// Its header is sound whatever it claims; its pixels are all but missing.
std::string png_claiming(std::uint32_t width, std::uint32_t height);

// A real, complete PNG of `width` x `height` pixels, written by libpng.
std::string real_png(std::uint32_t width, std::uint32_t height);

// The kinds of PNG file pictures may come as.
enum class PngKind { rgba, rgb, grey, grey_alpha, palette_with_transparency };

// A real PNG of `kind`, written by libpng, whose pixels vary in colour and,
// where the kind has it, in transparency (fully transparent ones among them).
std::string png_of_kind(PngKind kind, std::uint32_t width, std::uint32_t height);

} // namespace cradle::testing
