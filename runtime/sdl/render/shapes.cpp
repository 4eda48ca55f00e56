#include "runtime/sdl/render/shapes.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace cradle {

namespace {

constexpr int segments_per_corner = 10;

// The direction of point `i` of a corner's curve from its centre, corners
// clockwise from the top left. The curve's two ends are exact: computed in
// floats, sin(pi) and cos(pi / 2) come out a hair from zero, which tilts the
// edge between a corner and the straight side next to it off the pixel grid,
// and SDL then leaves a row or column of pixels along it unpainted (a
// hairline at the middle of a pill's sides, a seam where a corner meets a
// side).
SDL_FPoint compute_corner_direction(int corner, int i) {
    constexpr SDL_FPoint ends[5] = {{-1, 0}, {0, -1}, {1, 0}, {0, 1}, {-1, 0}};
    if (i == 0) return ends[corner];
    if (i == segments_per_corner) return ends[corner + 1];
    const float pi = 3.14159265f;
    const float a = pi + static_cast<float>(corner) * pi / 2 +
                    static_cast<float>(i) / static_cast<float>(segments_per_corner) * pi / 2;
    return {std::cos(a), std::sin(a)};
}

// The same directions, worked out once: every shape's corners use them.
SDL_FPoint corner_direction(int corner, int i) {
    struct Table {
        SDL_FPoint at[4][segments_per_corner + 1];
        Table() {
            for (int c = 0; c < 4; ++c) {
                for (int k = 0; k <= segments_per_corner; ++k)
                    at[c][k] = compute_corner_direction(c, k);
            }
        }
    };
    static const Table table;
    return table.at[corner][i];
}

// The centre of a corner's curve of radius `r`, corners in the order
// top left, top right, bottom right, bottom left.
SDL_FPoint corner_centre(const SDL_FRect& rect, float r, int corner) {
    const float x = corner == 1 || corner == 2 ? rect.x + rect.w - r : rect.x + r;
    const float y = corner >= 2 ? rect.y + rect.h - r : rect.y + r;
    return {x, y};
}

SDL_Vertex vertex(SDL_FPoint p, Color c) {
    return SDL_Vertex{p, SDL_Color{c.r, c.g, c.b, c.a}, SDL_FPoint{0, 0}};
}

// A band of a corner's curve, from `inner` to `outer` units from its
// centre, its colour fading from `inner_color` to `outer_color` across it.
void corner_band(std::vector<SDL_Vertex>& vertices, std::vector<int>& indices, SDL_FPoint centre,
                 int corner, float inner, Color inner_color, float outer, Color outer_color) {
    const int base = static_cast<int>(vertices.size());
    for (int i = 0; i <= segments_per_corner; ++i) {
        const auto [dx, dy] = corner_direction(corner, i);
        vertices.push_back(vertex({centre.x + inner * dx, centre.y + inner * dy}, inner_color));
        vertices.push_back(vertex({centre.x + outer * dx, centre.y + outer * dy}, outer_color));
    }
    for (int i = 0; i < segments_per_corner; ++i) {
        const int in0 = base + 2 * i, out0 = in0 + 1, in1 = in0 + 2, out1 = in0 + 3;
        indices.insert(indices.end(), {in0, out0, in1, in1, out0, out1});
    }
}

// How a corner's triangles are built, for the tiles to tell them apart.
enum CornerKind : std::uint32_t {
    filled_corner = 1,
    outline_corner = 2,      // its inner fade, a solid band, its outer fade
    thin_outline_corner = 3, // the two fades only, the edge no wider than them
};

SDL_Color sdl_color(Color c) { return SDL_Color{c.r, c.g, c.b, c.a}; }

} // namespace

bool ShapePainter::write_opaque_rects(const SDL_FRect* rects, int count, Color color) {
    if (target_ == nullptr || target_->format->BytesPerPixel != 4) return false;
    float scale_x = 1, scale_y = 1;
    SDL_RenderGetScale(renderer_, &scale_x, &scale_y);
    if (scale_x != 1 || scale_y != 1) return false;
    // What SDL has queued is drawn first: the pixels are written in order.
    SDL_RenderFlush(renderer_);
    // Where SDL's fill may write: the viewport, cut to the clip, on the surface.
    SDL_Rect viewport;
    SDL_RenderGetViewport(renderer_, &viewport);
    SDL_Rect area = viewport;
    if (SDL_RenderIsClipEnabled(renderer_)) {
        SDL_Rect clip;
        SDL_RenderGetClipRect(renderer_, &clip);
        clip.x += viewport.x;
        clip.y += viewport.y;
        if (!SDL_IntersectRect(&viewport, &clip, &area)) return true;
    }
    const SDL_Rect surface{0, 0, target_->w, target_->h};
    if (!SDL_IntersectRect(&area, &surface, &area)) return true;
    if (SDL_MUSTLOCK(target_) && SDL_LockSurface(target_) != 0) return false;
    const Uint32 pixel = SDL_MapRGBA(target_->format, color.r, color.g, color.b, color.a);
    for (int i = 0; i < count; ++i) {
        // As SDL takes a rect to pixels: its corner truncated, its size
        // truncated but never under one pixel, then moved by the viewport.
        const SDL_Rect rect{
            static_cast<int>(rects[i].x) + viewport.x, static_cast<int>(rects[i].y) + viewport.y,
            std::max(static_cast<int>(rects[i].w), 1), std::max(static_cast<int>(rects[i].h), 1)};
        SDL_Rect at;
        if (!SDL_IntersectRect(&rect, &area, &at)) continue;
        auto* row = static_cast<std::uint8_t*>(target_->pixels) +
                    static_cast<std::ptrdiff_t>(at.y) * target_->pitch +
                    static_cast<std::ptrdiff_t>(at.x) * 4;
        for (int y = 0; y < at.h; ++y, row += target_->pitch)
            std::fill_n(reinterpret_cast<Uint32*>(row), at.w, pixel);
    }
    if (SDL_MUSTLOCK(target_)) SDL_UnlockSurface(target_);
    // The renderer left as SDL's own fill would leave it.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
    return true;
}

void ShapePainter::clear_window(Color color) {
    SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
    if (target_ == nullptr || target_->format->BytesPerPixel != 4 ||
        (SDL_MUSTLOCK(target_) && SDL_LockSurface(target_) != 0)) {
        SDL_RenderClear(renderer_);
        return;
    }
    SDL_RenderFlush(renderer_);
    const Uint32 pixel = SDL_MapRGBA(target_->format, color.r, color.g, color.b, color.a);
    auto* row = static_cast<std::uint8_t*>(target_->pixels);
    for (int y = 0; y < target_->h; ++y, row += target_->pitch)
        std::fill_n(reinterpret_cast<Uint32*>(row), target_->w, pixel);
    if (SDL_MUSTLOCK(target_)) SDL_UnlockSurface(target_);
}

void ShapePainter::fill_rects(const SDL_FRect* rects, int count, Color color) {
    if (color.a == 0xff && write_opaque_rects(rects, count, color)) return;
    // An opaque colour replaces what is under it, which is what blending
    // it would compute; filling without blending skips reading every pixel.
    SDL_SetRenderDrawBlendMode(renderer_,
                               color.a == 0xff ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
    SDL_RenderFillRectsF(renderer_, rects, count);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

void ShapePainter::fill_rounded_rect(SDL_FRect rect, float radius, Color color) {
    if (rect.w <= 0 || rect.h <= 0 || color.a == 0) return;
    const float r = std::floor(std::clamp(radius, 0.0f, std::min(rect.w, rect.h) / 2));
    if (r < 1) {
        fill_rects(&rect, 1, color);
        return;
    }
    // Plain rectangles for all but the four corner squares: filling them is
    // a fraction of the cost of triangles, and their edges lie on pixels.
    // An empty one is left out: SDL paints a rect of no height as a row of
    // pixels, which a pill (whose corners meet at the middle of its sides)
    // would show as a line across its middle.
    const SDL_FRect all[3] = {{rect.x, rect.y + r, rect.w, rect.h - 2 * r},
                              {rect.x + r, rect.y, rect.w - 2 * r, r},
                              {rect.x + r, rect.y + rect.h - r, rect.w - 2 * r, r}};
    SDL_FRect parts[3];
    int count = 0;
    for (const SDL_FRect& part : all) {
        if (part.w > 0 && part.h > 0) parts[count++] = part;
    }
    fill_rects(parts, count, color);

    // Each corner: a quarter disc to half a pixel inside the curve, then a
    // fringe that fades out half a pixel beyond it. The corners are drawn
    // one after another, in the order their pixels were always blended.
    Color clear = color;
    clear.a = 0;
    for (int corner = 0; corner < 4; ++corner) {
        vertices_.clear();
        indices_.clear();
        const SDL_FPoint c = corner_centre(rect, r, corner);
        vertices_.push_back(vertex(c, color));
        for (int i = 0; i <= segments_per_corner; ++i) {
            const auto [dx, dy] = corner_direction(corner, i);
            vertices_.push_back(vertex({c.x + (r - 0.5f) * dx, c.y + (r - 0.5f) * dy}, color));
            vertices_.push_back(vertex({c.x + (r + 0.5f) * dx, c.y + (r + 0.5f) * dy}, clear));
        }
        for (int i = 0; i < segments_per_corner; ++i) {
            const int in0 = 1 + 2 * i, out0 = in0 + 1, in1 = in0 + 2, out1 = in0 + 3;
            indices_.insert(indices_.end(), {0, in0, in1, in0, out0, in1, in1, out0, out1});
        }
        tiles_.draw(vertices_, indices_, filled_corner, sdl_color(color));
    }
}

void ShapePainter::stroke_rounded_rect(SDL_FRect rect, float radius, float width, Color color) {
    if (rect.w <= 0 || rect.h <= 0 || width <= 0 || color.a == 0) return;
    width = std::min(width, std::min(rect.w, rect.h) / 2);
    // A corner no rounder than the edge is wide is drawn square: its inside
    // would have no curve.
    float r = std::floor(std::clamp(radius, 0.0f, std::min(rect.w, rect.h) / 2));
    if (r <= width) r = 0;
    // The straight sides as rectangles, which lie on pixels and meet the
    // corners' ends exactly. A thin ring of triangles instead leaves pixels
    // out along its length where its edges fall between pixel centres.
    const float side_r = r > 0 ? r : width;
    const SDL_FRect all[4] = {
        {rect.x + r, rect.y, rect.w - 2 * r, width},
        {rect.x + r, rect.y + rect.h - width, rect.w - 2 * r, width},
        {rect.x, rect.y + side_r, width, rect.h - 2 * side_r},
        {rect.x + rect.w - width, rect.y + side_r, width, rect.h - 2 * side_r},
    };
    SDL_FRect sides[4];
    int count = 0;
    for (const SDL_FRect& side : all) {
        if (side.w > 0 && side.h > 0) sides[count++] = side;
    }
    fill_rects(sides, count, color);
    if (r <= 0) return;

    // Each corner: the edge's curve, solid but for half a pixel at either
    // boundary that fades out, as a filled shape's curve does.
    Color clear = color;
    clear.a = 0;
    const float inner = r - width;
    const float soft = std::min(0.5f, width / 2);
    const bool solid_band = width > 2 * soft;
    for (int corner = 0; corner < 4; ++corner) {
        vertices_.clear();
        indices_.clear();
        const SDL_FPoint c = corner_centre(rect, r, corner);
        corner_band(vertices_, indices_, c, corner, std::max(0.0f, inner - 0.5f), clear,
                    inner + soft, color);
        if (solid_band)
            corner_band(vertices_, indices_, c, corner, inner + soft, color, r - soft, color);
        corner_band(vertices_, indices_, c, corner, r - soft, color, r + 0.5f, clear);
        tiles_.draw(vertices_, indices_, solid_band ? outline_corner : thin_outline_corner,
                    sdl_color(color));
    }
}

void draw_check_mark(SDL_Renderer* renderer, float x, float y, float size, Color c) {
    const float t = std::max(1.5f, size * 0.16f) / 2; // half the stroke
    const SDL_FPoint a{x, y + size * 0.45f}, b{x + size * 0.38f, y + size * 0.8f},
        e{x + size, y + size * 0.05f};
    std::vector<SDL_Vertex> v;
    std::vector<int> idx;
    auto stroke = [&](SDL_FPoint p, SDL_FPoint q) {
        const float dx = q.x - p.x, dy = q.y - p.y, len = std::sqrt(dx * dx + dy * dy);
        const float nx = -dy / len * t, ny = dx / len * t;
        // Each end a little past the joint, so the two strokes meet solidly.
        const float ex = dx / len * t, ey = dy / len * t;
        const int base = static_cast<int>(v.size());
        for (SDL_FPoint corner :
             {SDL_FPoint{p.x - ex + nx, p.y - ey + ny}, SDL_FPoint{p.x - ex - nx, p.y - ey - ny},
              SDL_FPoint{q.x + ex - nx, q.y + ey - ny}, SDL_FPoint{q.x + ex + nx, q.y + ey + ny}})
            v.push_back(vertex(corner, c));
        idx.insert(idx.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    };
    stroke(a, b);
    stroke(b, e);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(renderer, nullptr, v.data(), static_cast<int>(v.size()), idx.data(),
                       static_cast<int>(idx.size()));
}

} // namespace cradle
