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
    if (radius < 0.5f) {
        SDL_SetRenderDrawColor(renderer, color.r, color.g, color.b, color.a);
        SDL_RenderFillRectF(renderer, &rect);
        return;
    }
    // The body, half a pixel in, then a fringe that fades out half a pixel
    // beyond the edge.
    const std::vector<SDL_FPoint> body = outline(grow(rect, -0.5f), radius - 0.5f);
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    SDL_FPoint centre{rect.x + rect.w / 2, rect.y + rect.h / 2};
    vertices.push_back(vertex(centre, color));
    for (const SDL_FPoint& p : body) vertices.push_back(vertex(p, color));
    const int n = static_cast<int>(body.size());
    for (int i = 0; i < n; ++i) indices.insert(indices.end(), {0, 1 + i, 1 + (i + 1) % n});
    SDL_RenderGeometry(renderer, nullptr, vertices.data(), static_cast<int>(vertices.size()),
                       indices.data(), static_cast<int>(indices.size()));
    Color clear = color;
    clear.a = 0;
    ring(renderer, body, color, outline(grow(rect, 0.5f), radius + 0.5f), clear);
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
