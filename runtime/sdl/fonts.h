#pragma once

#include <SDL_ttf.h>

#include <filesystem>
#include <map>
#include <string>
#include <unordered_map>

#include "runtime/layout/text_metrics.h"

namespace cradle {

// The app's typeface, Noto Sans, in its four faces, opened at every pixel
// size something is drawn at. Measures in design units for one scale, so
// layout and drawing agree to the pixel.
class FontLibrary final : public TextMeasurer {
public:
    // Opens the faces in `folder`; throws std::runtime_error naming a file
    // that cannot be opened.
    explicit FontLibrary(std::filesystem::path folder);
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // Output pixels per design unit.
    void set_scale(float scale) { scale_ = scale; }
    float scale() const { return scale_; }

    // The font for `face` at the current scale.
    TTF_Font* font(const FontFace& face);
    int pixel_size(const FontFace& face) const;

    float width(std::string_view text, const FontFace& face) override;
    float line_height(const FontFace& face) override;
    // Forgets measured widths, to give memory back; they are measured again.
    void drop_widths() { widths_.clear(); }

private:
    std::filesystem::path file_for(const FontFace& face) const;

    std::filesystem::path folder_;
    float scale_ = 1;
    // (file, pixel size) -> font
    std::map<std::pair<int, int>, TTF_Font*> open_;
    // Words come back again and again as pages are wrapped; shaping one is
    // the dear part of measuring it.
    std::unordered_map<std::string, float> widths_;
    std::string scratch_;
};

// Where the fonts are: beside the program, else where the build put them.
std::filesystem::path default_font_folder();

} // namespace cradle
