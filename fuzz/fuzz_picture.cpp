// Feeds arbitrary bytes to the picture checks the loader runs (the header,
// the pixel budget, the full decode) and to the decoder pictures are drawn
// from: a bad picture is refused with a reason, never a crash, and never
// decoded past the budget. A picture that decodes is written again by the
// screenshot writer and reads back pixel for pixel.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/io/picture_check.h"
#include "runtime/io/png_reader.h"
#include "runtime/io/png_writer.h"

namespace {

// The most pixels a decoded picture may have here: enough for the shapes
// that matter, small enough to keep each run quick.
constexpr std::uint64_t fuzz_pixels = 256 * 256;

void round_trip(const cradle::RgbaPicture& picture) {
    std::vector<std::uint32_t> words(picture.pixels.size() / 4);
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::uint8_t* p = &picture.pixels[i * 4];
        words[i] =
            std::uint32_t{p[3]} << 24 | std::uint32_t{p[0]} << 16 | std::uint32_t{p[1]} << 8 | p[2];
    }
    std::string png, error;
    if (!cradle::encode_png({words.data(), picture.width, picture.height, picture.width * 4, false},
                            png, error))
        __builtin_trap(); // a decoded picture can always be written
    cradle::RgbaPicture back;
    if (!cradle::decode_png(png, fuzz_pixels, back, error) || back.width != picture.width ||
        back.height != picture.height || back.pixels != picture.pixels)
        __builtin_trap(); // and reads back as it was
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    std::string error;
    if (!cradle::check_picture_bytes(input, cradle::PictureCheck::decode, error) && error.empty())
        __builtin_trap(); // a refusal always says why
    cradle::RgbaPicture picture;
    error.clear();
    if (cradle::decode_png(input, fuzz_pixels, picture, error)) {
        if (picture.pixels.size() != static_cast<std::size_t>(picture.width) * picture.height * 4)
            __builtin_trap();
        round_trip(picture);
    } else if (error.empty() || !picture.pixels.empty()) {
        __builtin_trap();
    }
    return 0;
}
