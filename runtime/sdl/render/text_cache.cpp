#include "runtime/sdl/render/text_cache.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace cradle {

template <typename T>
T* TextCache::Lru<T>::find(std::string_view key) {
    auto found = by_key.find(key);
    if (found == by_key.end()) return nullptr;
    order.splice(order.begin(), order, found->second);
    return &found->second->second;
}

template <typename T>
T& TextCache::Lru<T>::add(std::string key, T value) {
    order.emplace_front(std::move(key), std::move(value));
    // The key's characters live in the list's node, which never moves.
    by_key.emplace(order.front().first, order.begin());
    return order.front().second;
}

template <typename T>
void TextCache::Lru<T>::pop_back() {
    by_key.erase(order.back().first);
    order.pop_back();
}

TextCache::TextCache(SDL_Renderer* renderer, FontLibrary& fonts)
    : renderer_(renderer), fonts_(fonts) {
    measure_screen();
}

void TextCache::measure_screen() {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) == 0 && w > 0 && h > 0)
        screen_pixels_ = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
}

void TextCache::next_frame() {
    ++frame_;
    measure_screen();
    trim_coverage();
    trim_textures();
}

void TextCache::coverage_key(std::string_view text, const FontFace& face, Color color) {
    scratch_.clear();
    scratch_ += text;
    scratch_ += '\x1f';
    scratch_ += std::to_string(fonts_.pixel_size(face));
    scratch_ += face.weight == FontWeight::bold ? 'b' : 'r';
    scratch_ += face.italic ? 'i' : 'u';
    // The rasteriser folds the colour's alpha into the coverage; its red,
    // green and blue are the same in every pixel.
    scratch_ += static_cast<char>(color.a);
}

const TextCache::Entry* TextCache::get(std::string_view text, const FontFace& face, Color color) {
    if (text.empty()) return nullptr;
    coverage_key(text, face, color);
    const std::size_t coverage_length = scratch_.size();
    scratch_ += static_cast<char>(color.r);
    scratch_ += static_cast<char>(color.g);
    scratch_ += static_cast<char>(color.b);
    if (Texture* kept = textures_.find(scratch_)) {
        kept->frame = frame_;
        ++reused_;
        return &kept->entry;
    }
    std::string texture_key = scratch_;
    const std::string_view key(texture_key.data(), coverage_length);
    const Coverage* coverage = coverage_.find(key);
    if (coverage != nullptr)
        ++reused_;
    else if ((coverage = rasterise(std::string(key), text, face, color)) == nullptr)
        return nullptr;

    const int w = coverage->width, h = coverage->height;
    argb_.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    const std::uint32_t rgb =
        (std::uint32_t{color.r} << 16) | (std::uint32_t{color.g} << 8) | std::uint32_t{color.b};
    std::transform(coverage->alpha.get(), coverage->alpha.get() + argb_.size(), argb_.begin(),
                   [rgb](std::uint8_t a) { return (std::uint32_t{a} << 24) | rgb; });
    // Made from a surface as the rasteriser's own would be, so that every
    // renderer picks the same texture format and blending for it.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(argb_.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_ARGB8888);
    if (surface == nullptr) return nullptr;
    Texture made;
    made.entry.texture = SDL_CreateTextureFromSurface(renderer_, surface);
    SDL_FreeSurface(surface);
    if (made.entry.texture == nullptr) return nullptr;
    made.entry.width = w;
    made.entry.height = h;
    made.entry.above = coverage->above;
    made.entry.line_height = coverage->line_height;
    made.frame = frame_;
    Texture& added = textures_.add(std::move(texture_key), made);
    texture_bytes_ += static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4;
    trim_textures();
    return &added.entry;
}

namespace {

// `text` as SDL_ttf's blended rendering draws it, as ARGB8888.
SDL_Surface* render_argb(TTF_Font* font, const char* text, SDL_Color color) {
    SDL_Surface* rendered = TTF_RenderUTF8_Blended(font, text, color);
    if (rendered == nullptr || rendered->format->format == SDL_PIXELFORMAT_ARGB8888)
        return rendered;
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(rendered);
    return converted;
}

// The first row in which two pictures of the same size differ; -1 when none
// does.
int first_differing_row(const SDL_Surface* a, const SDL_Surface* b) {
    if (a->w != b->w || a->h != b->h) return -1;
    const std::size_t row_bytes = static_cast<std::size_t>(a->w) * 4;
    for (int y = 0; y < a->h; ++y) {
        if (std::memcmp(static_cast<const std::uint8_t*>(a->pixels) +
                            static_cast<std::ptrdiff_t>(y) * a->pitch,
                        static_cast<const std::uint8_t*>(b->pixels) +
                            static_cast<std::ptrdiff_t>(y) * b->pitch,
                        row_bytes) != 0)
            return y;
    }
    return -1;
}

// How far SDL_ttf moved `text` down in its picture. Where ink reaches above
// the font's ascent it makes the picture taller at the top and draws the
// whole line that much lower, and it tells nobody by how much. Its
// underline is drawn a fixed distance below where the line's top went, so
// the row at which the text underlined first differs from the text alone,
// against the row of a space's underline (nothing moved), says it. Only
// pictures taller than the font's box are asked, which only stacked accents
// make: a capital under two, by a pixel or two, and marks piled on a letter.
int moved_down(TTF_Font* font, const char* text, int picture_height) {
    if (picture_height <= TTF_FontHeight(font)) return 0;
    const SDL_Color white{255, 255, 255, 255};
    const int style = TTF_GetFontStyle(font);
    SDL_Surface* plain = render_argb(font, text, white);
    TTF_SetFontStyle(font, style | TTF_STYLE_UNDERLINE);
    SDL_Surface* lined = render_argb(font, text, white);
    SDL_Surface* space_lined = render_argb(font, " ", white);
    TTF_SetFontStyle(font, style);
    SDL_Surface* space = render_argb(font, " ", white);
    int moved = 0;
    if (plain != nullptr && lined != nullptr && space != nullptr && space_lined != nullptr) {
        const int line_row = first_differing_row(plain, lined);
        const int space_row = first_differing_row(space, space_lined);
        if (line_row >= 0 && space_row >= 0) moved = std::max(0, line_row - space_row);
    }
    for (SDL_Surface* s : {plain, lined, space, space_lined}) SDL_FreeSurface(s);
    return moved;
}

} // namespace

const TextCache::Coverage* TextCache::rasterise(std::string key, std::string_view text,
                                                const FontFace& face, Color color) {
    const std::string nul_ended(text);
    TTF_Font* font = fonts_.font(face);
    SDL_Surface* rendered =
        render_argb(font, nul_ended.c_str(), SDL_Color{color.r, color.g, color.b, color.a});
    if (rendered == nullptr) return nullptr;
    Coverage coverage;
    coverage.width = rendered->w;
    coverage.height = rendered->h;
    coverage.above = moved_down(font, nul_ended.c_str(), rendered->h);
    coverage.line_height = TTF_FontHeight(font);
    const std::size_t w = static_cast<std::size_t>(rendered->w);
    coverage.alpha = std::make_unique<std::uint8_t[]>(w * static_cast<std::size_t>(rendered->h));
    for (int y = 0; y < rendered->h; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(
            static_cast<const std::uint8_t*>(rendered->pixels) +
            static_cast<std::ptrdiff_t>(y) * rendered->pitch);
        std::uint8_t* out = coverage.alpha.get() + static_cast<std::size_t>(y) * w;
        for (std::size_t x = 0; x < w; ++x) out[x] = static_cast<std::uint8_t>(row[x] >> 24);
    }
    SDL_FreeSurface(rendered);
    ++rendered_;
    coverage_bytes_ += w * static_cast<std::size_t>(coverage.height);
    const Coverage& added = coverage_.add(std::move(key), std::move(coverage));
    trim_coverage();
    return &added;
}

void TextCache::trim_coverage() {
    // The least recently drawn go first; the one just made always stays.
    const std::size_t budget = coverage_screens * screen_pixels_;
    while (coverage_bytes_ > budget && coverage_.order.size() > 1) {
        const Coverage& old = coverage_.order.back().second;
        coverage_bytes_ -=
            static_cast<std::size_t>(old.width) * static_cast<std::size_t>(old.height);
        coverage_.pop_back();
    }
}

void TextCache::trim_textures() {
    // What the last frame drew, or this one has so far, stays whatever it
    // costs: dropping it would only make it again.
    const std::size_t budget = 4 * screen_pixels_;
    while (texture_bytes_ > budget && !textures_.order.empty() &&
           textures_.order.back().second.frame + 1 < frame_) {
        const Entry& old = textures_.order.back().second.entry;
        texture_bytes_ -=
            static_cast<std::size_t>(old.width) * static_cast<std::size_t>(old.height) * 4;
        SDL_DestroyTexture(old.texture);
        textures_.pop_back();
    }
}

void TextCache::clear() {
    for (auto& [key, texture] : textures_.order) SDL_DestroyTexture(texture.entry.texture);
    textures_.order.clear();
    textures_.by_key.clear();
    coverage_.order.clear();
    coverage_.by_key.clear();
    coverage_bytes_ = 0;
    texture_bytes_ = 0;
}

} // namespace cradle
