#pragma once

#include <SDL.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <utility>

#include "runtime/io/file_source.h"
#include "runtime/io/png_reader.h"
#include "runtime/sdl/sdl_files.h"
#include "runtime/view/display/picture_sizes.h"

namespace cradle {

// Pictures from PNG files, made once for each size they are drawn at. A
// picture drawn smaller than its file is averaged down, pixel by pixel, so
// fine lines stay smooth instead of breaking up. A file that is not a PNG
// within the picture budget (runtime/io/picture_check.h) is not drawn. Files
// are read through `files`.
class PictureCache final : public PictureSizes {
public:
    explicit PictureCache(SDL_Renderer* renderer, const FileSource& files = sdl_files())
        : renderer_(renderer), files_(files) {}
    ~PictureCache() { clear(); }
    PictureCache(const PictureCache&) = delete;
    PictureCache& operator=(const PictureCache&) = delete;

    // The file's own size in pixels; false when it cannot be read.
    bool size_of(const std::string& file, int& w, int& h) override;
    // A texture of the picture at exactly `w` x `h` pixels, or nullptr.
    SDL_Texture* at_size(const std::string& file, int w, int h);
    void clear();
    // True while any picture or texture is kept.
    bool holds_any() const { return !sources_.empty() || !textures_.empty(); }

private:
    // The file's size from its header; its pixels are read only to be drawn.
    const RgbaPicture* source(const std::string& file);
    // The picture at exactly `w` x `h`: its presized copy, or the file
    // averaged down; empty when neither can be read.
    RgbaPicture sized(const std::string& file, int w, int h);

    SDL_Renderer* renderer_;
    const FileSource& files_;
    // Sizes only (no pixels); empty: could not be read.
    std::map<std::string, std::optional<RgbaPicture>> sources_;
    std::map<std::pair<std::string, std::pair<int, int>>, SDL_Texture*> textures_;
};

// Where a square picture's copy already averaged down to `side` x `side`
// pixels may be shipped: `icons/56/tile.png` for `icons/tile.png`. Drawn at
// that size, the copy is used instead of the file (see tools/icon_sizes).
std::filesystem::path presized_file(const std::filesystem::path& file, int side);

// `src` averaged down (or stretched) to `w` x `h`: each pixel is the mean of
// the source pixels its box covers, weighted by their alpha so transparent
// pixels do not darken the edges, rounded to the nearest byte. Empty when
// either size is not positive.
RgbaPicture resample(const RgbaPicture& src, int w, int h);

} // namespace cradle
