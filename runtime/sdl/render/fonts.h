#pragma once

#include <SDL_ttf.h>

#include <filesystem>
#include <string>
#include <unordered_map>

#include "runtime/io/file_source.h"
#include "runtime/sdl/sdl_files.h"
#include "runtime/view/text_metrics.h"

namespace cradle {

// The app's typeface, Noto Sans, in its four faces, opened at every pixel
// size something is drawn at. Measures in design units for one scale, so
// layout and drawing agree to the pixel.
class FontLibrary final : public TextMeasurer {
public:
    // Opens every face in `folder` and shapes a word with each; throws
    // std::runtime_error naming the first file that is missing or cannot
    // be opened or drawn with, and why. Needs SDL_ttf started. Each face's
    // file is read once, through `files`, and every size opens from it.
    explicit FontLibrary(std::filesystem::path folder, const FileSource& files = sdl_files());
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // Output pixels per design unit.
    void set_scale(float scale) { scale_ = scale; }
    float scale() const { return scale_; }

    // The font for `face` at the current scale, set to its pixel size. Use it
    // at once: the next call for another size of the same face resizes it.
    TTF_Font* font(const FontFace& face);
    int pixel_size(const FontFace& face) const;

    float width(std::string_view text, const FontFace& face) override;
    float line_height(const FontFace& face) override;
    float pixel() override { return 1 / scale_; }
    // Forgets measured widths, to give memory back; they are measured again.
    void drop_widths();

private:
    std::filesystem::path file_for(const FontFace& face) const;

    std::filesystem::path folder_;
    // The faces' files, held whole: a font opened from memory reads it for as long as it is open.
    std::string face_bytes_[4];
    float scale_ = 1;
    // Each face's one open font, and the pixel size it is set to now.
    TTF_Font* open_[4] = {};
    int open_size_[4] = {};
    // Measured widths in pixels, by text, face and pixel size: shaping is the dear
    // part of measuring. The wrapper measures whole lines, so a page
    // wrapped at a new width brings many strings never seen again. Two
    // generations bound the memory and keep what is still asked for: once
    // the newer holds `widths_budget` bytes of keys it becomes the older, the
    // older is dropped, and a width found in the older moves to the newer.
    static constexpr std::size_t widths_budget = 2u << 20;
    std::unordered_map<std::string, int> widths_, older_widths_;
    std::size_t widths_bytes_ = 0;
    std::string scratch_;
};

// Where the fonts are: in a web page where the page packs them (/fonts), on
// Android in the app's assets (fonts), elsewhere in a fonts folder beside
// the running program (the build tree's copy), else where the system keeps
// Noto Sans (system_font_folder). Throws std::runtime_error, saying where it
// looked, when neither has them. Nothing is taken from where the program
// was built.
std::filesystem::path default_font_folder();

// The folder fontconfig finds the four faces of Noto Sans in, each checked
// to be the family, weight and slant asked for (not the nearest font it has
// instead) and to sit there under the file name FontLibrary opens. Throws
// std::runtime_error naming the first face the system lacks and what it
// offers in its place.
std::filesystem::path system_font_folder();

} // namespace cradle
