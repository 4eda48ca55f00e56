/*
 * Draws coloured triangle meshes, keeping their pixels as textures so that an SDL software
 * renderer can copy them instead of rasterising again. draw() reduces a mesh to whole-pixel
 * corners relative to its top left and looks that up in tiles_; on a miss, make() rasterises the
 * triangles one by one on a scratch surface and stores the result as a stack of layers. Copying
 * the layers in order repeats the blending the separate triangles would have done. On other
 * renderers, or under a scale, the mesh goes straight to SDL and nothing is kept.
 */
#include "runtime/sdl/render/shape_tiles.h"

#include <algorithm>
#include <climits>

namespace cradle {

namespace {

// Red takes the top byte and alpha the lowest, so {0x12, 0x34, 0x56, 0x78} gives 0x12345678 and
// two different colours never pack alike.
std::uint32_t packed(SDL_Color c) {
    return static_cast<std::uint32_t>(c.r) << 24 | static_cast<std::uint32_t>(c.g) << 16 |
           static_cast<std::uint32_t>(c.b) << 8 | c.a;
}

// SDL's software renderer takes a vertex to the pixel its coordinates
// truncate to; so does the tile, so that both rasterise the same corners.
int whole_pixel(float v) { return static_cast<int>(v); }

} // namespace

std::size_t ShapeTiles::KeyHash::operator()(const Key& k) const {
    std::uint64_t h = 0x9e3779b97f4a7c15ull ^ (static_cast<std::uint64_t>(k.kind) << 32 | k.color);
    for (int p : k.points) h = (h ^ static_cast<std::uint32_t>(p)) * 0x100000001b3ull;
    // Multiplying carries differences only towards higher bits; the shift folds them back into the
    // low ones.
    return static_cast<std::size_t>(h ^ (h >> 29));
}

ShapeTiles::ShapeTiles(SDL_Renderer* renderer, std::size_t budget_bytes)
    : renderer_(renderer), budget_(budget_bytes) {
    SDL_RendererInfo info;
    // A failed query counts as not software, and draw() then hands its triangles to SDL directly.
    software_ =
        SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

// Has to run while renderer_ still exists: destroying an SDL renderer frees its textures, and
// clear() would then destroy them a second time.
ShapeTiles::~ShapeTiles() {
    clear();
    drop_scratch();
}

void ShapeTiles::clear() {
    for (auto& [key, tile] : tiles_) {
        for (Layer& layer : tile.layers) SDL_DestroyTexture(layer.texture);
    }
    tiles_.clear();
    bytes_ = 0;
}

void ShapeTiles::drop_scratch() {
    // The renderer goes first because it draws into the surface.
    if (scratch_renderer_ != nullptr) SDL_DestroyRenderer(scratch_renderer_);
    if (scratch_ != nullptr) SDL_FreeSurface(scratch_);
    scratch_renderer_ = nullptr;
    scratch_ = nullptr;
}

bool ShapeTiles::scratch_of_size(int w, int h) {
    if (scratch_ != nullptr && scratch_->w >= w && scratch_->h >= h) return true;
    // Neither side ever shrinks: after 40 x 10, a request for 10 x 30 makes 40 x 30. The scratch
    // can therefore be larger than the tile being made.
    const int sw = std::max(w, scratch_ != nullptr ? scratch_->w : 0);
    const int sh = std::max(h, scratch_ != nullptr ? scratch_->h : 0);
    drop_scratch();
    scratch_ = SDL_CreateRGBSurfaceWithFormat(0, sw, sh, 32, SDL_PIXELFORMAT_ARGB8888);
    if (scratch_ == nullptr) return false;
    scratch_renderer_ = SDL_CreateSoftwareRenderer(scratch_);
    if (scratch_renderer_ == nullptr) {
        drop_scratch();
        return false;
    }
    // Without blending, the fill writes the very pixels it would otherwise
    // blend from.
    SDL_SetRenderDrawBlendMode(scratch_renderer_, SDL_BLENDMODE_NONE);
    SDL_FillRect(scratch_, nullptr, 0);
    return true;
}

namespace {

// The smallest box around the pixels of a `w` x `h` layer that are not
// clear; empty when all are.
SDL_Rect drawn_box(const std::vector<std::uint32_t>& layer, int w, int h) {
    // Starts inside out, so the first drawn pixel sets all four sides and x1 stays -1 if there is
    // none. Pixels at (2, 1) and (5, 3) give {2, 1, 4, 3}.
    int x0 = w, y0 = h, x1 = -1, y1 = -1;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if ((layer[static_cast<std::size_t>(y) * w + x] >> 24) == 0) continue;
            x0 = std::min(x0, x);
            y0 = std::min(y0, y);
            x1 = std::max(x1, x);
            y1 = std::max(y1, y);
        }
    }
    if (x1 < 0) return {0, 0, 0, 0};
    return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

} // namespace

// Expects corners already moved to start at 0, with `w` and `h` reaching the furthest one. The
// scratch must be clear on entry and is left clear for the next tile.
ShapeTiles::Tile ShapeTiles::make(std::span<const SDL_Vertex> vertices,
                                  std::span<const int> indices, int w, int h) {
    Tile tile;
    if (!scratch_of_size(w, h)) return tile;
    // layers[k][pixel]: what the k-th triangle to reach the pixel left
    // there; a pixel left clear (alpha 0) blends to nothing and is not kept.
    std::vector<std::vector<std::uint32_t>> layers;
    std::vector<std::uint8_t> reached(static_cast<std::size_t>(w) * h, 0);
    auto* pixels = static_cast<std::uint32_t*>(scratch_->pixels);
    // Counted in pixels, and taken from the surface because its rows may be longer than `w`.
    const int pitch = scratch_->pitch / 4;
    // One triangle at a time, read back before the next: SDL blends each
    // triangle of a piece on its own, so a pixel two of them reach is
    // blended twice.
    for (std::size_t t = 0; t + 2 < indices.size(); t += 3) {
        const SDL_Vertex triangle[3] = {vertices[indices[t]], vertices[indices[t + 1]],
                                        vertices[indices[t + 2]]};
        SDL_RenderGeometry(scratch_renderer_, nullptr, triangle, 3, nullptr, 0);
        // SDL may queue the draw; the pixels are read straight from the surface below, so it has
        // to be carried out first.
        SDL_RenderFlush(scratch_renderer_);
        int x0 = w, y0 = h, x1 = 0, y1 = 0;
        for (const SDL_Vertex& v : triangle) {
            x0 = std::min(x0, whole_pixel(v.position.x));
            y0 = std::min(y0, whole_pixel(v.position.y));
            x1 = std::max(x1, whole_pixel(v.position.x));
            y1 = std::max(y1, whole_pixel(v.position.y));
        }
        x0 = std::max(x0, 0);
        y0 = std::max(y0, 0);
        x1 = std::min(x1, w - 1);
        y1 = std::min(y1, h - 1);
        for (int y = y0; y <= y1; ++y) {
            for (int x = x0; x <= x1; ++x) {
                std::uint32_t& p = pixels[y * pitch + x];
                if ((p >> 24) != 0) {
                    const std::size_t at = static_cast<std::size_t>(y) * w + x;
                    // How many earlier triangles reached this pixel: the first goes to layer 0, a
                    // second one over it to layer 1. The count rises by one at a time, so at most
                    // one new layer is needed.
                    const std::size_t layer = reached[at]++;
                    if (layer == layers.size())
                        layers.emplace_back(static_cast<std::size_t>(w) * h, 0u);
                    layers[layer][at] = p;
                }
                // Wiped at once, or the next triangle would seem to have drawn this pixel too.
                p = 0;
            }
        }
    }
    for (const std::vector<std::uint32_t>& layer : layers) {
        const SDL_Rect at = drawn_box(layer, w, h);
        if (at.w == 0) continue;
        SDL_Texture* texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                                 SDL_TEXTUREACCESS_STATIC, at.w, at.h);
        if (texture == nullptr) continue;
        // The source starts at the box's corner but keeps the full layer's row length, so each row
        // skips what lies outside the box.
        SDL_UpdateTexture(texture, nullptr, &layer[static_cast<std::size_t>(at.y) * w + at.x],
                          w * 4);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        tile.layers.push_back({texture, at});
        bytes_ += static_cast<std::size_t>(at.w) * at.h * 4;
    }
    return tile;
}

// The key holds neither the indices nor the vertices' own colours, so `kind` and `color` must
// settle both: meshes that agree in these and in their corners share one tile.
void ShapeTiles::draw(std::span<const SDL_Vertex> vertices, std::span<const int> indices,
                      std::uint32_t kind, SDL_Color color) {
    if (vertices.empty() || indices.size() < 3) return;
    float scale_x = 1, scale_y = 1;
    SDL_RenderGetScale(renderer_, &scale_x, &scale_y);
    if (!software_ || scale_x != 1 || scale_y != 1) {
        // A GPU draws triangles at little cost, and more finely than SDL's
        // software rasteriser puts them on whole pixels; a scaled renderer
        // would stretch the tiles. Either draws the triangles.
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        SDL_RenderGeometry(renderer_, nullptr, vertices.data(), static_cast<int>(vertices.size()),
                           indices.data(), static_cast<int>(indices.size()));
        return;
    }
    probe_.kind = kind;
    probe_.color = packed(color);
    probe_.points.resize(vertices.size() * 2);
    int min_x = INT_MAX, min_y = INT_MAX, max_x = INT_MIN, max_y = INT_MIN;
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        const int x = whole_pixel(vertices[i].position.x);
        const int y = whole_pixel(vertices[i].position.y);
        probe_.points[2 * i] = x;
        probe_.points[2 * i + 1] = y;
        min_x = std::min(min_x, x);
        min_y = std::min(min_y, y);
        max_x = std::max(max_x, x);
        max_y = std::max(max_y, y);
    }
    // Makes the key independent of position: corners at x 10.7 and 14.2 become 0 and 4, as do 30.1
    // and 34.9.
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        probe_.points[2 * i] -= min_x;
        probe_.points[2 * i + 1] -= min_y;
    }
    auto found = tiles_.find(probe_);
    if (found == tiles_.end()) {
        placed_.assign(vertices.begin(), vertices.end());
        for (std::size_t i = 0; i < placed_.size(); ++i) {
            placed_[i].position = {static_cast<float>(probe_.points[2 * i]),
                                   static_cast<float>(probe_.points[2 * i + 1])};
        }
        // Checked before make() adds its bytes, so the total may pass the budget by one tile until
        // the next miss empties everything.
        if (bytes_ > budget_) clear();
        Tile tile = make(placed_, indices, max_x - min_x + 1, max_y - min_y + 1);
        found = tiles_.emplace(probe_, std::move(tile)).first;
        ++made_;
    } else {
        ++reused_;
    }
    for (const Layer& layer : found->second.layers) {
        const SDL_Rect at{min_x + layer.at.x, min_y + layer.at.y, layer.at.w, layer.at.h};
        SDL_RenderCopy(renderer_, layer.texture, nullptr, &at);
    }
}

} // namespace cradle
