#include "runtime/sdl/shapes.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace cradle {

namespace {

constexpr int segments_per_corner = 10;

// The outline of the rounded rect, clockwise from the top-left corner.
std::vector<SDL_FPoint> outline(SDL_FRect r, float radius) {
    radius = std::clamp(radius, 0.0f, std::min(r.w, r.h) / 2);
    std::vector<SDL_FPoint> points;
    const SDL_FPoint centres[4] = {{r.x + radius, r.y + radius},
                                   {r.x + r.w - radius, r.y + radius},
                                   {r.x + r.w - radius, r.y + r.h - radius},
                                   {r.x + radius, r.y + r.h - radius}};
    const float pi = 3.14159265f;
    for (int corner = 0; corner < 4; ++corner) {
        const float start = pi + static_cast<float>(corner) * pi / 2;
        // Always the same number of points, even for square corners, so two
        // outlines can be joined point by point into a ring.
        const int steps = segments_per_corner;
        for (int i = 0; i <= steps; ++i) {
            const float a = start + static_cast<float>(i) / static_cast<float>(steps) * pi / 2;
            points.push_back({centres[corner].x + radius * std::cos(a),
                              centres[corner].y + radius * std::sin(a)});
        }
    }
    return points;
}

SDL_Vertex vertex(SDL_FPoint p, Color c) {
    return SDL_Vertex{p, SDL_Color{c.r, c.g, c.b, c.a}, SDL_FPoint{0, 0}};
}

// A ring between two outlines of the same shape: `inner` and `outer` have
// the same number of points.
void ring(SDL_Renderer* renderer, const std::vector<SDL_FPoint>& inner, Color inner_color,
          const std::vector<SDL_FPoint>& outer, Color outer_color) {
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    const int n = static_cast<int>(inner.size());
    for (int i = 0; i < n; ++i) {
        vertices.push_back(vertex(inner[static_cast<std::size_t>(i)], inner_color));
        vertices.push_back(vertex(outer[static_cast<std::size_t>(i)], outer_color));
    }
    for (int i = 0; i < n; ++i) {
        const int a = 2 * i, b = 2 * i + 1, c = 2 * ((i + 1) % n), d = 2 * ((i + 1) % n) + 1;
        indices.insert(indices.end(), {a, b, c, c, b, d});
    }
    SDL_RenderGeometry(renderer, nullptr, vertices.data(), static_cast<int>(vertices.size()),
                       indices.data(), static_cast<int>(indices.size()));
}

SDL_FRect grow(SDL_FRect r, float by) { return {r.x - by, r.y - by, r.w + 2 * by, r.h + 2 * by}; }

} // namespace

void fill_rounded_rect(SDL_Renderer* renderer, SDL_FRect rect, float radius, Color color) {
    if (rect.w <= 0 || rect.h <= 0 || color.a == 0) return;
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer, color.r, color.g, color.b, color.a);
    const float r = std::floor(std::clamp(radius, 0.0f, std::min(rect.w, rect.h) / 2));
    if (r < 1) {
        SDL_RenderFillRectF(renderer, &rect);
        return;
    }
    // Plain rectangles for all but the four corner squares: filling them is
    // a fraction of the cost of triangles, and their edges lie on pixels.
    const SDL_FRect parts[3] = {{rect.x, rect.y + r, rect.w, rect.h - 2 * r},
                                {rect.x + r, rect.y, rect.w - 2 * r, r},
                                {rect.x + r, rect.y + rect.h - r, rect.w - 2 * r, r}};
    SDL_RenderFillRectsF(renderer, parts, 3);

    // Each corner: a quarter disc to half a pixel inside the curve, then a
    // fringe that fades out half a pixel beyond it.
    const SDL_FPoint centres[4] = {{rect.x + r, rect.y + r},
                                   {rect.x + rect.w - r, rect.y + r},
                                   {rect.x + rect.w - r, rect.y + rect.h - r},
                                   {rect.x + r, rect.y + rect.h - r}};
    Color clear = color;
    clear.a = 0;
    const float pi = 3.14159265f;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    for (int corner = 0; corner < 4; ++corner) {
        const SDL_FPoint c = centres[corner];
        const int base = static_cast<int>(vertices.size());
        vertices.push_back(vertex(c, color));
        for (int i = 0; i <= segments_per_corner; ++i) {
            const float a = pi + static_cast<float>(corner) * pi / 2 +
                            static_cast<float>(i) / static_cast<float>(segments_per_corner) * pi / 2;
            const float dx = std::cos(a), dy = std::sin(a);
            vertices.push_back(vertex({c.x + (r - 0.5f) * dx, c.y + (r - 0.5f) * dy}, color));
            vertices.push_back(vertex({c.x + (r + 0.5f) * dx, c.y + (r + 0.5f) * dy}, clear));
        }
        for (int i = 0; i < segments_per_corner; ++i) {
            const int in0 = base + 1 + 2 * i, out0 = in0 + 1, in1 = in0 + 2, out1 = in0 + 3;
            indices.insert(indices.end(), {base, in0, in1, in0, out0, in1, in1, out0, out1});
        }
    }
    SDL_RenderGeometry(renderer, nullptr, vertices.data(), static_cast<int>(vertices.size()),
                       indices.data(), static_cast<int>(indices.size()));
}

void stroke_rounded_rect(SDL_Renderer* renderer, SDL_FRect rect, float radius, float width,
                         Color color) {
    if (rect.w <= 0 || rect.h <= 0 || width <= 0 || color.a == 0) return;
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    const std::vector<SDL_FPoint> outer = outline(rect, radius);
    const std::vector<SDL_FPoint> inner =
        outline(grow(rect, -width), std::max(0.0f, radius - width));
    ring(renderer, inner, color, outer, color);
}

} // namespace cradle
