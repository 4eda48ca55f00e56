#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "runtime/io/bounded_file.h"

namespace cradle {

// The most pixels a picture may have, whatever its shape: every icon is
// drawn at a few hundred pixels at most, and a picture is held whole in
// memory (four bytes a pixel) before it is drawn.
inline constexpr std::uint64_t picture_side_budget = 2048;
inline constexpr std::uint64_t picture_pixel_budget = picture_side_budget * picture_side_budget;
// The most bytes a picture file may have on disk: far more than any picture
// within the pixel budget needs.
inline constexpr std::size_t picture_max_bytes = 32 * 1024 * 1024;

struct PictureSize {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
};

// How far a picture is checked. `header` reads the PNG signature and the
// size from the file's first chunk only; `decode` also decodes every pixel,
// so a file that is cut off or broken further in is caught too.
enum class PictureCheck { header, decode };

// The size a PNG file's first bytes claim, if they are a PNG's signature
// followed by a sound IHDR chunk; else false with `error` saying what is
// wrong ("is not a PNG file", ...), to follow the picture's name.
bool read_picture_header(std::string_view bytes, PictureSize& size, std::string& error);

// The header is sound and the size within the pixel budget; with `decode`,
// the whole of `bytes` is a PNG that decodes.
bool check_picture_bytes(std::string_view bytes, PictureCheck check, std::string& error);

// The same for a file, read with the bounds of a regular file of at most
// `picture_max_bytes` (only its first bytes for `header`) through `files`.
bool check_picture_file(const std::filesystem::path& file, PictureCheck check, std::string& error,
                        const FileSource& files = system_files());

} // namespace cradle
