#include "runtime/sdl/render/painter.h"

#include <algorithm>
#include <variant>

#include "runtime/sdl/render/shapes.h"

namespace cradle {

namespace {

SDL_FRect frect(const PixelRect& r) { return {r.x, r.y, r.w, r.h}; }

} // namespace

Painter::Painter(SDL_Renderer* renderer, FontLibrary& fonts, SDL_Surface* target)
    : renderer_(renderer), target_(target), text_(renderer, fonts), pictures_(renderer),
      shapes_(renderer) {
    SDL_RendererInfo info;
    // Looked up only when the caller gave no surface. Only the fact is kept, not the surface.
    if (target_ == nullptr && SDL_GetRendererInfo(renderer_, &info) == 0 &&
        (info.flags & SDL_RENDERER_SOFTWARE) != 0 && SDL_RenderGetWindow(renderer_) != nullptr)
        window_surface_ = true;
}

SDL_Surface* Painter::target_surface() const {
    // Asked every frame: a window's surface is made anew when its size changes.
    if (window_surface_) return SDL_GetWindowSurface(SDL_RenderGetWindow(renderer_));
    return target_;
}

// The renderer must outlive the painter, since the textures freed here belong to it.
Painter::~Painter() { drop_textures(); }

void Painter::drop_textures() {
    text_.clear();
    // Also forgets the picture sizes, so the next question about one reads its file's header
    // again.
    pictures_.clear();
    shapes_.tiles().clear();
}

void Painter::paint(const DisplayList& list) {
    text_.next_frame();
    SDL_GetRendererOutputSize(renderer_, nullptr, &output_h_);
    shapes_.draw_onto(target_surface());
    for (const DrawCommand& command : list.commands)
        std::visit([this](const auto& c) { draw(c); }, command);
}

void Painter::draw(const ClearWindow& c) { shapes_.clear_window(c.color); }

void Painter::draw(const ClipTo& c) {
    if (c.whole_window) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    const SDL_Rect clip{c.x, c.y, c.w, c.h};
    SDL_RenderSetClipRect(renderer_, &clip);
}

void Painter::draw(const FillShape& c) {
    shapes_.fill_rounded_rect(frect(c.rect), c.radius, c.color);
}

void Painter::draw(const StrokeShape& c) {
    shapes_.stroke_rounded_rect(frect(c.rect), c.radius, c.width, c.color);
}

void Painter::draw(const TextRun& c) {
    // A run whose ink rows lie wholly above or below the clip leaves no
    // pixel; on a long page most runs do, and rendering them would keep a
    // texture for every line.
    int top = std::max(0, c.ink_top), bottom = std::min(output_h_, c.ink_bottom);
    if (SDL_RenderIsClipEnabled(renderer_)) {
        SDL_Rect clip;
        SDL_RenderGetClipRect(renderer_, &clip);
        top = std::max(top, clip.y);
        bottom = std::min(bottom, clip.y + clip.h);
    }
    if (top >= bottom) return;
    const TextCache::Entry* entry = text_.get(c.text, c.face, c.color);
    if (entry == nullptr) return;
    // The picture placed so that the font's box is where the run says, and
    // only its rows between the run's ink rows.
    const int picture_top = c.y - entry->above;
    const int first = std::clamp(c.ink_top - picture_top, 0, entry->height);
    const int last = std::clamp(c.ink_bottom - picture_top, first, entry->height);
    if (last > first) {
        const SDL_Rect from{0, first, entry->width, last - first};
        const SDL_Rect at{c.x, picture_top + first, entry->width, last - first};
        SDL_RenderCopy(renderer_, entry->texture, &from, &at);
    }
    if (c.underline <= 0) return;
    SDL_SetRenderDrawColor(renderer_, c.color.r, c.color.g, c.color.b, c.color.a);
    const SDL_FRect line{static_cast<float>(c.x),
                         static_cast<float>(c.y + entry->line_height) - c.underline * 2,
                         static_cast<float>(entry->width), c.underline};
    SDL_RenderFillRectF(renderer_, &line);
}

void Painter::draw(const PictureBox& c) {
    // The cache keeps a failure as nullptr too, so an unreadable picture leaves its box undrawn
    // without a new attempt until the textures are dropped.
    if (SDL_Texture* texture = pictures_.at_size(std::string(c.file), c.w, c.h)) {
        const SDL_Rect dst{c.x, c.y, c.w, c.h};
        SDL_RenderCopy(renderer_, texture, nullptr, &dst);
    }
}

void Painter::draw(const CheckMark& c) { draw_check_mark(renderer_, c.x, c.y, c.size, c.color); }

} // namespace cradle
