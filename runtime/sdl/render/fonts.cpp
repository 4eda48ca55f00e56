#include "runtime/sdl/render/fonts.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>

#ifdef CRADLE_USE_FONTCONFIG
#include <fontconfig/fontconfig.h>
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

#if !defined(__EMSCRIPTEN__) && !defined(__ANDROID__)
bool holds_fonts(const fs::path& folder) {
    std::error_code ec;
    return fs::is_regular_file(folder / face_files[0], ec);
}
#endif
} // namespace

fs::path default_font_folder() {
#if defined(__EMSCRIPTEN__)
    return fs::path("/fonts");
#elif defined(__ANDROID__)
    return fs::path("fonts");
#else
    std::error_code ec;
    const fs::path program = fs::read_symlink("/proc/self/exe", ec);
    const fs::path beside = ec ? fs::path() : program.parent_path() / "fonts";
    if (!beside.empty() && holds_fonts(beside)) return beside;
    const std::string looked =
        beside.empty() ? "cannot tell where this program is (/proc/self/exe: " + ec.message() +
                             ") to look for fonts beside it"
                       : "no fonts beside the program (" + beside.string() + ")";
#ifdef CRADLE_USE_FONTCONFIG
    try {
        return system_font_folder();
    } catch (const std::runtime_error& e) {
        throw std::runtime_error(looked + ", and " + e.what());
    }
#else
    throw std::runtime_error(looked);
#endif
#endif
}

#ifdef CRADLE_USE_FONTCONFIG
namespace {
struct WantedFace {
    const char* name;
    int weight;
    int slant;
};
constexpr WantedFace wanted_faces[] = {{"Noto Sans Regular", FC_WEIGHT_REGULAR, FC_SLANT_ROMAN},
                                       {"Noto Sans Bold", FC_WEIGHT_BOLD, FC_SLANT_ROMAN},
                                       {"Noto Sans Italic", FC_WEIGHT_REGULAR, FC_SLANT_ITALIC},
                                       {"Noto Sans Bold Italic", FC_WEIGHT_BOLD, FC_SLANT_ITALIC}};

bool has_family(FcPattern* font, const char* family) {
    FcChar8* name = nullptr;
    for (int n = 0; FcPatternGetString(font, FC_FAMILY, n, &name) == FcResultMatch; ++n) {
        if (FcStrCmpIgnoreCase(name, reinterpret_cast<const FcChar8*>(family)) == 0) return true;
    }
    return false;
}

bool has_value(FcPattern* font, const char* property, int wanted) {
    int value = 0;
    return FcPatternGetInteger(font, property, 0, &value) == FcResultMatch && value == wanted;
}
} // namespace

fs::path system_font_folder() {
    std::unique_ptr<FcConfig, void (*)(FcConfig*)> config(FcInitLoadConfigAndFonts(),
                                                          FcConfigDestroy);
    if (!config) throw std::runtime_error("fontconfig cannot read its configuration");
    fs::path folder;
    for (int index = 0; index < 4; ++index) {
        const WantedFace& wanted = wanted_faces[index];
        std::unique_ptr<FcPattern, void (*)(FcPattern*)> pattern(FcPatternCreate(),
                                                                 FcPatternDestroy);
        FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>("Noto Sans"));
        FcPatternAddInteger(pattern.get(), FC_WEIGHT, wanted.weight);
        FcPatternAddInteger(pattern.get(), FC_SLANT, wanted.slant);
        FcConfigSubstitute(config.get(), pattern.get(), FcMatchPattern);
        FcDefaultSubstitute(pattern.get());
        FcResult result = FcResultNoMatch;
        std::unique_ptr<FcPattern, void (*)(FcPattern*)> match(
            FcFontMatch(config.get(), pattern.get(), &result), FcPatternDestroy);
        FcChar8* file_name = nullptr;
        if (!match || FcPatternGetString(match.get(), FC_FILE, 0, &file_name) != FcResultMatch)
            throw std::runtime_error("fontconfig finds no font at all for " +
                                     std::string(wanted.name) + ": install fonts-noto-core");
        const fs::path file(reinterpret_cast<const char*>(file_name));
        // fontconfig always answers with its nearest font: another family,
        // or the regular face for a bold one, would draw the app in a face
        // its layout was never measured in.
        if (!has_family(match.get(), "Noto Sans") ||
            !has_value(match.get(), FC_WEIGHT, wanted.weight) ||
            !has_value(match.get(), FC_SLANT, wanted.slant))
            throw std::runtime_error("the system has no " + std::string(wanted.name) +
                                     " (fontconfig offers " + file.string() +
                                     " instead): install fonts-noto-core");
        if (index == 0) folder = file.parent_path();
        std::error_code ec;
        if (!fs::equivalent(folder / face_files[index], file, ec))
            throw std::runtime_error("fontconfig finds " + std::string(wanted.name) + " at " +
                                     file.string() + ", not as " + face_files[index] +
                                     " beside the regular face in " + folder.string());
    }
    return folder;
}
#endif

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
        for (TTF_Font*& opened : open_) {
            if (opened != nullptr) TTF_CloseFont(opened);
            opened = nullptr;
        }
        throw;
    }
}

FontLibrary::~FontLibrary() {
    for (TTF_Font* font : open_) {
        if (font != nullptr) TTF_CloseFont(font);
    }
}

int FontLibrary::pixel_size(const FontFace& face) const {
    return std::max(1, static_cast<int>(std::lround(face.size * scale_)));
}

TTF_Font* FontLibrary::font(const FontFace& face) {
    const int index = face_index(face);
    const int px = pixel_size(face);
    const fs::path file = folder_ / face_files[index];
    if (TTF_Font* opened = open_[index]) {
        // One open font a face, set to the size asked for: a font open at
        // each of the dozen sizes the screens use held some 180 KB of
        // FreeType's and HarfBuzz's state apiece. The glyphs SDL_ttf keeps
        // for a size go when the size changes; lines are kept rendered by
        // the text cache and widths by the width cache, so that is seldom.
        if (open_size_[index] != px && TTF_SetFontSize(opened, px) != 0)
            throw std::runtime_error(file.string() + ": " + TTF_GetError());
        open_size_[index] = px;
        return opened;
    }
    const std::string& bytes = face_bytes_[index];
    SDL_RWops* in = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    TTF_Font* font = in != nullptr ? TTF_OpenFontRW(in, 1, px) : nullptr;
    if (font == nullptr) throw std::runtime_error(file.string() + ": " + TTF_GetError());
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    open_[index] = font;
    open_size_[index] = px;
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
