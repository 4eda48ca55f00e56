#include "runtime/io/png_reader.h"

#include <png.h>

namespace cradle {

bool decode_png(std::string_view bytes, std::uint64_t max_pixels, RgbaPicture& out,
                std::string& error) {
    out = {};
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()) == 0) {
        error = std::string("cannot be decoded: ") + image.message;
        png_image_free(&image);
        return false;
    }
    if (static_cast<std::uint64_t>(image.width) * image.height > max_pixels) {
        error = "is " + std::to_string(image.width) + " x " + std::to_string(image.height) +
                " pixels, too many";
        png_image_free(&image);
        return false;
    }
    image.format = PNG_FORMAT_RGBA;
    std::vector<std::uint8_t> pixels(PNG_IMAGE_SIZE(image));
    if (png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr) == 0) {
        error = std::string("cannot be decoded: ") + image.message;
        png_image_free(&image);
        return false;
    }
    out.width = static_cast<int>(image.width);
    out.height = static_cast<int>(image.height);
    out.pixels = std::move(pixels);
    return true;
}

} // namespace cradle
