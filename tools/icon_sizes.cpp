// Writes each picture of a screens folder's icons/ averaged down to the
// sizes it is drawn at, as icons/<side>/<name>.png, so that the app decodes
// a small file instead of averaging a large one every time it starts. The
// copies are exactly what the app would make itself (the same resample);
// tests check that the shipped ones still are.
//
// usage: cradle_icon_sizes SCREENS_DIR SIDE...
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "runtime/io/bounded_file.h"
#include "runtime/io/output_file.h"
#include "runtime/io/picture_check.h"
#include "runtime/io/png_reader.h"
#include "runtime/io/png_writer.h"
#include "runtime/sdl/render/pictures.h"

namespace fs = std::filesystem;
using namespace cradle;

namespace {

// RGBA bytes as the writer's 0xAARRGGBB words.
std::vector<std::uint32_t> as_argb(const RgbaPicture& p) {
    std::vector<std::uint32_t> words(p.pixels.size() / 4);
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::uint8_t* q = &p.pixels[i * 4];
        words[i] = std::uint32_t{q[3]} << 24 | std::uint32_t{q[0]} << 16 |
                   std::uint32_t{q[1]} << 8 | std::uint32_t{q[2]};
    }
    return words;
}

bool write_sized(const fs::path& file, const RgbaPicture& whole, int side) {
    const RgbaPicture sized = resample(whole, side, side);
    const std::vector<std::uint32_t> words = as_argb(sized);
    const ArgbPixels pixels{words.data(), side, side, side * 4, false};
    std::string png, error;
    const fs::path out = presized_file(file, side);
    fs::create_directories(out.parent_path());
    if (!encode_png(pixels, png, error) || !write_output_file(out.string(), png, error)) {
        std::fprintf(stderr, "%s: %s\n", out.c_str(), error.c_str());
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: cradle_icon_sizes SCREENS_DIR SIDE...\n");
        return 2;
    }
    std::vector<int> sides;
    for (int i = 2; i < argc; ++i) {
        const int side = std::atoi(argv[i]);
        if (side <= 0 || side > 512) {
            std::fprintf(stderr, "cradle_icon_sizes: '%s' is not a side from 1 to 512\n", argv[i]);
            return 2;
        }
        sides.push_back(side);
    }
    bool ok = true;
    for (const auto& entry : fs::directory_iterator(fs::path(argv[1]) / "icons")) {
        if (!entry.is_regular_file() || entry.path().extension() != ".png") continue;
        std::string bytes, error;
        RgbaPicture whole;
        if (system_files().read(entry.path(), picture_max_bytes, bytes, error) != FileRead::ok ||
            !decode_png(bytes, picture_pixel_budget, whole, error)) {
            std::fprintf(stderr, "%s: %s\n", entry.path().c_str(), error.c_str());
            ok = false;
            continue;
        }
        for (int side : sides) ok = write_sized(entry.path(), whole, side) && ok;
    }
    return ok ? 0 : 1;
}
