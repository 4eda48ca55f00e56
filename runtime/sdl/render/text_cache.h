#pragma once

#include <SDL.h>

#include <list>
#include <string>
#include <string_view>
#include <unordered_map>

#include "runtime/scene/style.h"
#include "runtime/sdl/render/fonts.h"

namespace cradle {

// Text shaped and rasterised once, then drawn from a texture for as long as
// the same words are shown in the same face, size and colour.
class TextCache {
public:
    struct Entry {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
    };

    // Holds at most `budget_bytes` of pixels: enough for several screens of
    // text, little enough that a long read does not keep every page.
    TextCache(SDL_Renderer* renderer, FontLibrary& fonts, std::size_t budget_bytes = 8u << 20)
        : renderer_(renderer), fonts_(fonts), budget_(budget_bytes) {}
    ~TextCache() { clear(); }
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // The texture for `text`; nullptr for empty text or a failed render.
    const Entry* get(std::string_view text, const FontFace& face, Color color);
    // Drops every texture, e.g. when the scale or the renderer changes.
    void clear();

    int rendered() const { return rendered_; }
    std::size_t bytes() const { return bytes_; }
    int reused() const { return reused_; }

private:
    SDL_Renderer* renderer_;
    FontLibrary& fonts_;
    std::size_t budget_;
    std::size_t bytes_ = 0;
    // Most recently used first.
    std::list<std::pair<std::string, Entry>> order_;
    std::unordered_map<std::string, std::list<std::pair<std::string, Entry>>::iterator> by_key_;
    int rendered_ = 0;
    int reused_ = 0;
};

} // namespace cradle
