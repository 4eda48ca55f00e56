#pragma once

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <span>
#include <unordered_map>
#include <vector>

namespace cradle {

// Pieces of shapes (a rounded corner, its outline) drawn from small
// textures instead of as triangles every frame. A piece is given as the
// triangles it is made of; the first time a piece is seen, SDL's software
// rasteriser draws those triangles once onto a tile, and from then on the
// tile is copied. SDL puts a triangle's corners on whole pixels, so the same
// piece at another whole-pixel place, or at a place that rounds to the same
// pixels, is the same tile.
//
// Only on SDL's software renderer; any other draws the triangles. There
// the copy gives the same pixels as drawing the triangles: the tile holds
// what SDL's triangle fill computes for each pixel before it blends, in
// ARGB8888 (what that fill blends from onto a target without alpha, or onto
// an ARGB8888 one), and it is blended with the same blit. Where two of a
// piece's triangles cover one pixel, the pixel is blended once for each,
// from tiles laid one over the other.
class ShapeTiles {
public:
    // Holds at most `budget_bytes` of tile pixels; past that, every tile is
    // dropped and made again as needed.
    explicit ShapeTiles(SDL_Renderer* renderer, std::size_t budget_bytes = 1u << 20);
    ~ShapeTiles();
    ShapeTiles(const ShapeTiles&) = delete;
    ShapeTiles& operator=(const ShapeTiles&) = delete;

    // Draws the triangles `indices` picks from `vertices` (window pixels),
    // blended. `kind` says how the caller built them: the same kind means the
    // same indices and the same vertices in `color` or in `color` made
    // clear, so that a tile is found by its kind, its colour and where its
    // vertices fall on the pixel grid.
    void draw(std::span<const SDL_Vertex> vertices, std::span<const int> indices,
              std::uint32_t kind, SDL_Color color);

    // Drops every tile, e.g. when the renderer's textures are lost.
    void clear();

    std::size_t bytes() const { return bytes_; }
    std::size_t tiles() const { return tiles_.size(); }
    int made() const { return made_; }
    int reused() const { return reused_; }

private:
    struct Layer {
        SDL_Texture* texture = nullptr;
        SDL_Rect at{}; // from the piece's top left pixel
    };
    struct Tile {
        std::vector<Layer> layers;
    };
    struct Key {
        std::uint32_t kind = 0;
        std::uint32_t color = 0;
        std::vector<int> points; // whole-pixel vertices, from the top left one
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const;
    };

    Tile make(std::span<const SDL_Vertex> vertices, std::span<const int> indices, int w, int h);
    bool scratch_of_size(int w, int h);
    void drop_scratch();

    SDL_Renderer* renderer_;
    bool software_ = false; // tiles only for SDL's software renderer
    std::size_t budget_;
    std::size_t bytes_ = 0;
    std::unordered_map<Key, Tile, KeyHash> tiles_;
    Key probe_; // reused for every look-up, so a look-up allocates nothing
    std::vector<SDL_Vertex> placed_;
    SDL_Surface* scratch_ = nullptr;
    SDL_Renderer* scratch_renderer_ = nullptr;
    int made_ = 0;
    int reused_ = 0;
};

} // namespace cradle
