#include "runtime/io/picture_check.h"

#include "runtime/io/bounded_file.h"
#include "runtime/io/png_reader.h"

namespace cradle {

namespace {

constexpr std::string_view png_signature("\x89PNG\r\n\x1a\n", 8);
// Signature, then the IHDR chunk: length, type, 13 bytes of data, checksum.
constexpr std::size_t header_bytes = 8 + 4 + 4 + 13 + 4;

std::uint32_t big_endian(std::string_view bytes, std::size_t at) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at])) << 24 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 1])) << 16 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 2])) << 8 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 3]));
}

// The bit depths each PNG colour type allows.
bool sound_depth(unsigned colour_type, unsigned depth) {
    switch (colour_type) {
    case 0: return depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 16;
    case 3: return depth == 1 || depth == 2 || depth == 4 || depth == 8;
    case 2:
    case 4:
    case 6: return depth == 8 || depth == 16;
    default: return false;
    }
}

std::string size_text(std::uint64_t w, std::uint64_t h) {
    return std::to_string(w) + " x " + std::to_string(h);
}

bool decode(std::string_view bytes, std::string& error) {
    // libpng reads the same header again; it is held to the same budget.
    RgbaPicture decoded;
    return decode_png(bytes, picture_pixel_budget, decoded, error);
}

} // namespace

bool read_picture_header(std::string_view bytes, PictureSize& size, std::string& error) {
    if (bytes.empty()) {
        error = "is empty";
        return false;
    }
    if (bytes.substr(0, png_signature.size()) != png_signature.substr(0, bytes.size())) {
        error = "is not a PNG file (it does not begin with the PNG signature)";
        return false;
    }
    if (bytes.size() < header_bytes) {
        error = "is cut off before the end of its PNG header";
        return false;
    }
    if (big_endian(bytes, 8) != 13 || bytes.substr(12, 4) != "IHDR") {
        error = "is not a sound PNG file (its first chunk is not a 13-byte IHDR)";
        return false;
    }
    const std::uint32_t width = big_endian(bytes, 16);
    const std::uint32_t height = big_endian(bytes, 20);
    const auto depth = static_cast<unsigned char>(bytes[24]);
    const auto colour_type = static_cast<unsigned char>(bytes[25]);
    constexpr std::uint32_t largest_side = 0x7fffffff;
    if (width == 0 || height == 0 || width > largest_side || height > largest_side) {
        error = "claims a size of " + size_text(width, height) + " pixels, which no PNG has";
        return false;
    }
    if (!sound_depth(colour_type, depth) || bytes[26] != 0 || bytes[27] != 0 ||
        static_cast<unsigned char>(bytes[28]) > 1) {
        error = "is not a sound PNG file (its header names no PNG pixel format)";
        return false;
    }
    size = {width, height};
    return true;
}

bool check_picture_bytes(std::string_view bytes, PictureCheck check, std::string& error) {
    PictureSize size;
    if (!read_picture_header(bytes, size, error)) return false;
    if (static_cast<std::uint64_t>(size.width) * size.height > picture_pixel_budget) {
        error = "is " + size_text(size.width, size.height) + " pixels, more than the " +
                std::to_string(picture_pixel_budget) + " (" +
                size_text(picture_side_budget, picture_side_budget) + ") a picture may have";
        return false;
    }
    return check == PictureCheck::header || decode(bytes, error);
}

bool check_picture_file(const std::filesystem::path& file, PictureCheck check, std::string& error,
                        const FileSource& files) {
    std::string bytes;
    const std::size_t limit = check == PictureCheck::header ? header_bytes : picture_max_bytes;
    const FileRead read = files.read(file, limit, bytes, error);
    if (read == FileRead::failed) return false;
    if (read == FileRead::too_large && check == PictureCheck::decode) {
        error = "is larger than " + std::to_string(picture_max_bytes) + " bytes";
        return false;
    }
    return check_picture_bytes(bytes, check, error);
}

} // namespace cradle
