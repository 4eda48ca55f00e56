#pragma once

#include <SDL.h>

#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "runtime/scene/style.h"
#include "runtime/sdl/render/fonts.h"

namespace cradle {

// Text shaped and rasterised once, then drawn from the cache for as long as
// the same words are shown in the same face and size.
//
// Two layers. What the rasteriser gives is kept as 8-bit coverage, one byte
// a pixel, whatever the colour: two screens' pixels of it, so that going back
// to the screen before, scrolling back over a page or pressing a button (a
// new colour) does not shape the text again. Textures, four bytes a pixel and
// in the renderer's own memory, are made from the coverage in the colour
// drawn and kept while they are still being drawn: every texture of the last
// frame stays, others only while all of them fit in one screen's pixels.
class TextCache {
public:
    struct Entry {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
        // Rows of the picture above the font's box: where the text reaches
        // above the font's ascent (marks stacked on a letter), the picture
        // starts that far above where the text is placed.
        int above = 0;
        // The font's line height: the box's height, ink outside it aside.
        int line_height = 0;
    };

    TextCache(SDL_Renderer* renderer, FontLibrary& fonts);
    ~TextCache() { clear(); }
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // Starts a frame: what was not drawn in the one before may go, and the
    // budgets follow the renderer's output size.
    void next_frame();

    // The texture for `text` in `color`; nullptr for empty text or a failed
    // render. The entry stays valid until the next frame starts.
    const Entry* get(std::string_view text, const FontFace& face, Color color);
    // Drops every texture and all coverage, e.g. when the scale or the
    // renderer changes.
    void clear();

    // Times text was shaped and rasterised; times it was drawn without.
    int rendered() const { return rendered_; }
    int reused() const { return reused_; }
    // Bytes held: coverage, and textures at four bytes a pixel.
    std::size_t bytes() const { return coverage_bytes_ + texture_bytes_; }
    std::size_t coverage_bytes() const { return coverage_bytes_; }
    std::size_t texture_bytes() const { return texture_bytes_; }

    // How many screens' pixels of coverage are kept, at one byte a pixel.
    static constexpr std::size_t coverage_screens = 2;

private:
    struct Coverage {
        std::unique_ptr<std::uint8_t[]> alpha;
        int width = 0;
        int height = 0;
        int above = 0;
        int line_height = 0;
    };
    struct Texture {
        Entry entry;
        std::uint64_t frame = 0;
    };
    template <typename T>
    struct Lru {
        // Most recently used first.
        std::list<std::pair<std::string, T>> order;
        std::unordered_map<std::string_view,
                           typename std::list<std::pair<std::string, T>>::iterator>
            by_key;
        T* find(std::string_view key);
        T& add(std::string key, T value);
        void pop_back();
    };

    // Writes the key of the coverage into scratch_; the texture's key is
    // that followed by the colour.
    void coverage_key(std::string_view text, const FontFace& face, Color color);
    const Coverage* rasterise(std::string key, std::string_view text, const FontFace& face,
                              Color color);
    void measure_screen();
    void trim_coverage();
    void trim_textures();

    SDL_Renderer* renderer_;
    FontLibrary& fonts_;
    // The renderer's output, in pixels: what one screen shows at most.
    std::size_t screen_pixels_ = 0;
    std::uint64_t frame_ = 1;
    Lru<Coverage> coverage_;
    Lru<Texture> textures_;
    std::size_t coverage_bytes_ = 0;
    std::size_t texture_bytes_ = 0;
    std::string scratch_;
    std::vector<std::uint32_t> argb_;
    int rendered_ = 0;
    int reused_ = 0;
};

} // namespace cradle
