#include "tests/support/png_files.h"

#include <png.h>
#include <zlib.h>

#include <vector>

namespace cradle::testing {

namespace {

void put_u32(std::string& out, std::uint32_t v) {
    out += static_cast<char>(v >> 24);
    out += static_cast<char>(v >> 16 & 0xff);
    out += static_cast<char>(v >> 8 & 0xff);
    out += static_cast<char>(v & 0xff);
}

void put_chunk(std::string& out, const std::string& type, const std::string& data) {
    put_u32(out, static_cast<std::uint32_t>(data.size()));
    const std::string body = type + data;
    out += body;
    const auto crc =
        crc32(0, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size()));
    put_u32(out, static_cast<std::uint32_t>(crc));
}

} // namespace

std::string png_claiming(std::uint32_t width, std::uint32_t height) {
    std::string png("\x89PNG\r\n\x1a\n", 8);
    std::string header;
    put_u32(header, width);
    put_u32(header, height);
    header += std::string("\x08\x06\x00\x00\x00", 5); // 8-bit RGBA, deflate, no interlace
    put_chunk(png, "IHDR", header);
    // One row's filter byte and a few pixels: nowhere near the claimed size.
    const std::string row(9, '\0');
    std::vector<Bytef> packed(compressBound(static_cast<uLong>(row.size())));
    uLongf packed_size = static_cast<uLongf>(packed.size());
    compress(packed.data(), &packed_size, reinterpret_cast<const Bytef*>(row.data()),
             static_cast<uLong>(row.size()));
    put_chunk(png, "IDAT", std::string(reinterpret_cast<const char*>(packed.data()), packed_size));
    put_chunk(png, "IEND", "");
    return png;
}

std::string real_png(std::uint32_t width, std::uint32_t height) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = width;
    image.height = height;
    image.format = PNG_FORMAT_RGBA;
    std::vector<png_byte> pixels(PNG_IMAGE_SIZE(image));
    for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<png_byte>(i * 7);
    png_alloc_size_t size = 0;
    if (png_image_write_to_memory(&image, nullptr, &size, 0, pixels.data(), 0, nullptr) == 0)
        return {};
    std::string out(size, '\0');
    if (png_image_write_to_memory(&image, out.data(), &size, 0, pixels.data(), 0, nullptr) == 0)
        return {};
    out.resize(size);
    return out;
}

std::string png_of_kind(PngKind kind, std::uint32_t width, std::uint32_t height) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = width;
    image.height = height;
    std::vector<png_byte> colour_map;
    switch (kind) {
    case PngKind::rgba: image.format = PNG_FORMAT_RGBA; break;
    case PngKind::rgb: image.format = PNG_FORMAT_RGB; break;
    case PngKind::grey: image.format = PNG_FORMAT_GRAY; break;
    case PngKind::grey_alpha: image.format = PNG_FORMAT_GA; break;
    case PngKind::palette_with_transparency:
        image.format = PNG_FORMAT_RGBA_COLORMAP;
        image.colormap_entries = 16;
        for (int i = 0; i < 16; ++i) {
            colour_map.push_back(static_cast<png_byte>(i * 16));
            colour_map.push_back(static_cast<png_byte>(255 - i * 9));
            colour_map.push_back(static_cast<png_byte>(i * i));
            colour_map.push_back(static_cast<png_byte>(i == 0 ? 0 : 255 - i * 13));
        }
        break;
    }
    std::vector<png_byte> pixels(PNG_IMAGE_SIZE(image));
    const std::size_t channels = PNG_IMAGE_SAMPLE_CHANNELS(image.format);
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        const std::size_t pixel = i / channels, channel = i % channels;
        if (kind == PngKind::palette_with_transparency)
            pixels[i] = static_cast<png_byte>((pixel * 5 + pixel / width) % 16);
        else if ((image.format & PNG_FORMAT_FLAG_ALPHA) != 0 && channel == channels - 1)
            pixels[i] = static_cast<png_byte>(pixel % 7 == 0 ? 0 : pixel * 37 % 256);
        else
            pixels[i] = static_cast<png_byte>(pixel * 11 + channel * 83);
    }
    png_alloc_size_t size = 0;
    const void* map = colour_map.empty() ? nullptr : colour_map.data();
    if (png_image_write_to_memory(&image, nullptr, &size, 0, pixels.data(), 0, map) == 0) return {};
    std::string out(size, '\0');
    if (png_image_write_to_memory(&image, out.data(), &size, 0, pixels.data(), 0, map) == 0)
        return {};
    out.resize(size);
    return out;
}

} // namespace cradle::testing
