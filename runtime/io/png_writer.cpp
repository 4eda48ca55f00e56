#include "runtime/io/png_writer.h"

#include <png.h>

#include <csetjmp>
#include <cstring>
#include <new>
#include <vector>

namespace cradle {

namespace {

struct Encoder {
    std::string* out = nullptr;
    std::string message;
};

[[noreturn]] void on_error(png_structp png, png_const_charp message) {
    static_cast<Encoder*>(png_get_error_ptr(png))->message = message;
    png_longjmp(png, 1);
}

void on_warning(png_structp, png_const_charp) {}

void on_write(png_structp png, png_bytep data, png_size_t size) {
    auto* encoder = static_cast<Encoder*>(png_get_io_ptr(png));
    try {
        encoder->out->append(reinterpret_cast<const char*>(data), size);
    } catch (const std::bad_alloc&) {
        png_error(png, "out of memory");
    }
}

void on_flush(png_structp) {}

bool all_opaque(const ArgbPixels& pixels) {
    if (pixels.opaque) return true;
    const auto* base = static_cast<const unsigned char*>(pixels.data);
    for (int y = 0; y < pixels.height; ++y) {
        const unsigned char* row = base + static_cast<std::ptrdiff_t>(y) * pixels.pitch;
        for (int x = 0; x < pixels.width; ++x) {
            std::uint32_t word;
            std::memcpy(&word, row + x * 4, 4);
            if ((word >> 24) != 0xff) return false;
        }
    }
    return true;
}

// One row of words as the PNG's bytes: R, G, B and, with `alpha`, A.
void pack_row(const unsigned char* words, int width, bool alpha, png_bytep row) {
    for (int x = 0; x < width; ++x) {
        std::uint32_t word;
        std::memcpy(&word, words + x * 4, 4);
        *row++ = static_cast<png_byte>(word >> 16);
        *row++ = static_cast<png_byte>(word >> 8);
        *row++ = static_cast<png_byte>(word);
        if (alpha) *row++ = static_cast<png_byte>(word >> 24);
    }
}

// Everything libpng may leave by a long jump is in here, with nothing whose
// destructor the jump would skip: the row buffer belongs to the caller.
bool write_rows(png_structp png, png_infop info, const ArgbPixels& pixels, bool alpha,
                png_bytep row) {
    if (setjmp(png_jmpbuf(png)) != 0) return false;
    png_set_IHDR(png, info, static_cast<png_uint_32>(pixels.width),
                 static_cast<png_uint_32>(pixels.height), 8,
                 alpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_set_compression_level(png, 1);
    // Fewer, larger IDAT chunks: one call into the writer for each.
    png_set_compression_buffer_size(png, 64 * 1024);
    png_write_info(png, info);
    const auto* base = static_cast<const unsigned char*>(pixels.data);
    for (int y = 0; y < pixels.height; ++y) {
        pack_row(base + static_cast<std::ptrdiff_t>(y) * pixels.pitch, pixels.width, alpha, row);
        png_write_row(png, row);
    }
    png_write_end(png, info);
    return true;
}

} // namespace

bool encode_png(const ArgbPixels& pixels, std::string& out, std::string& error) {
    out.clear();
    if (pixels.width <= 0 || pixels.height <= 0 || pixels.data == nullptr ||
        pixels.pitch < pixels.width * 4) {
        error = "a picture of " + std::to_string(pixels.width) + " x " +
                std::to_string(pixels.height) + " pixels cannot be written";
        return false;
    }
    const bool alpha = !all_opaque(pixels);
    std::vector<png_byte> row(static_cast<std::size_t>(pixels.width) * (alpha ? 4 : 3));
    Encoder encoder{&out, {}};
    png_structp png =
        png_create_write_struct(PNG_LIBPNG_VER_STRING, &encoder, on_error, on_warning);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    if (info == nullptr) {
        png_destroy_write_struct(&png, nullptr);
        error = "libpng cannot start writing a picture";
        return false;
    }
    png_set_write_fn(png, &encoder, on_write, on_flush);
    const bool ok = write_rows(png, info, pixels, alpha, row.data());
    png_destroy_write_struct(&png, &info);
    if (!ok) {
        out.clear();
        error = "the picture cannot be encoded: " + encoder.message;
    }
    return ok;
}

} // namespace cradle
