#pragma once

#include <SDL.h>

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
// within the picture budget (runtime/load/picture_check.h) is not drawn. Files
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
    const RgbaPicture* source(const std::string& file);

    SDL_Renderer* renderer_;
    const FileSource& files_;
    std::map<std::string, std::optional<RgbaPicture>> sources_; // empty: could not be read
    std::map<std::pair<std::string, std::pair<int, int>>, SDL_Texture*> textures_;
};

// `src` averaged down (or stretched) to `w` x `h`: each pixel is the mean of
// the source pixels its box covers, weighted by their alpha so transparent
// pixels do not darken the edges, rounded to the nearest byte. Empty when
// either size is not positive.
RgbaPicture resample(const RgbaPicture& src, int w, int h);

} // namespace cradle
