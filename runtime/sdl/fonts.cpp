#include "runtime/sdl/fonts.h"

#include <cmath>
#include <stdexcept>

#ifndef CRADLE_FONT_DIR
#define CRADLE_FONT_DIR "fonts"
#endif

namespace cradle {

namespace fs = std::filesystem;

namespace {
constexpr const char* face_files[] = {"NotoSans-Regular.ttf", "NotoSans-Bold.ttf",
                                      "NotoSans-Italic.ttf", "NotoSans-BoldItalic.ttf"};

// Far more than any face of a typeface for text needs.
constexpr std::size_t font_max_bytes = 64u << 20;

int face_index(const FontFace& face) {
    return (face.weight == FontWeight::bold ? 1 : 0) + (face.italic ? 2 : 0);
}
} // namespace

fs::path default_font_folder() {
    std::error_code ec;
    const fs::path program = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        const fs::path beside = program.parent_path() / "fonts";
        if (fs::is_regular_file(beside / face_files[0], ec)) return beside;
    }
    return fs::path(CRADLE_FONT_DIR);
}

FontLibrary::FontLibrary(fs::path folder, const FileSource& files) : folder_(std::move(folder)) {
    for (int index = 0; index < 4; ++index) {
        const fs::path file = folder_ / face_files[index];
        std::string error;
        const FileRead read = files.read(file, font_max_bytes, face_bytes_[index], error);
        if (read == FileRead::failed)
            throw std::runtime_error(file.string() + ": the font file " + error);
        if (read == FileRead::too_large)
            throw std::runtime_error(file.string() + ": the font file is larger than " +
                                     std::to_string(font_max_bytes) + " bytes");
        if (face_bytes_[index].empty())
            throw std::runtime_error(file.string() + ": the font file is empty");
    }
    // Every face is opened and made to shape a word now, so that a damaged
    // file stops the app at start-up, not the first time a page uses it.
    try {
        for (int index = 0; index < 4; ++index) {
            FontFace face;
            face.weight = index % 2 == 1 ? FontWeight::bold : FontWeight::regular;
            face.italic = index >= 2;
            int w = 0, h = 0;
            if (TTF_SizeUTF8(font(face), "Cradle", &w, &h) != 0 || w <= 0 || h <= 0)
                throw std::runtime_error((folder_ / face_files[index]).string() +
                                         ": the font cannot draw text: " + TTF_GetError());
        }
    } catch (...) {
        for (auto& [key, opened] : open_) TTF_CloseFont(opened);
        throw;
    }
}

FontLibrary::~FontLibrary() {
    for (auto& [key, font] : open_) TTF_CloseFont(font);
}

int FontLibrary::pixel_size(const FontFace& face) const {
    return std::max(1, static_cast<int>(std::lround(face.size * scale_)));
}

TTF_Font* FontLibrary::font(const FontFace& face) {
    const int index = face_index(face);
    const int px = pixel_size(face);
    const auto key = std::make_pair(index, px);
    auto it = open_.find(key);
    if (it != open_.end()) return it->second;
    const fs::path file = folder_ / face_files[index];
    const std::string& bytes = face_bytes_[index];
    SDL_RWops* in = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    TTF_Font* font = in != nullptr ? TTF_OpenFontRW(in, 1, px) : nullptr;
    if (font == nullptr) throw std::runtime_error(file.string() + ": " + TTF_GetError());
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    open_.emplace(key, font);
    return font;
}

float FontLibrary::width(std::string_view text, const FontFace& face) {
    if (text.empty()) return 0;
    // Keyed by the face and pixel size as well as the text: a width holds
    // only for the pixels it was measured at.
    scratch_.assign(text);
    scratch_ += '\x1f';
    scratch_ += static_cast<char>('0' + face_index(face));
    scratch_ += std::to_string(pixel_size(face));
    // Kept in pixels: the same pixel size comes up at other scales, for
    // other sizes in units.
    if (auto it = widths_.find(scratch_); it != widths_.end())
        return static_cast<float>(it->second) / scale_;
    int pixels = 0;
    if (auto it = older_widths_.find(scratch_); it != older_widths_.end()) {
        pixels = it->second;
    } else {
        // SDL_ttf sizes a string as it renders it: the width is the
        // rendered surface's, which holds every inked pixel, italic
        // overhangs included.
        const std::string measured(text);
        int h = 0;
        if (TTF_SizeUTF8(font(face), measured.c_str(), &pixels, &h) != 0) pixels = 0;
    }
    if (widths_bytes_ > widths_budget) {
        older_widths_ = std::move(widths_);
        widths_.clear();
        widths_bytes_ = 0;
    }
    widths_bytes_ += scratch_.size() + sizeof(int);
    widths_.emplace(scratch_, pixels);
    return static_cast<float>(pixels) / scale_;
}

void FontLibrary::drop_widths() {
    widths_.clear();
    older_widths_.clear();
    widths_bytes_ = 0;
}

float FontLibrary::line_height(const FontFace& face) {
    return static_cast<float>(TTF_FontHeight(font(face))) / scale_;
}

} // namespace cradle
