#include "runtime/sdl/render/painter.h"

#include <algorithm>
#include <variant>

#include "runtime/sdl/render/shapes.h"

namespace cradle {

namespace {

SDL_FRect frect(const PixelRect& r) { return {r.x, r.y, r.w, r.h}; }

} // namespace

Painter::Painter(SDL_Renderer* renderer, FontLibrary& fonts)
    : renderer_(renderer), text_(renderer, fonts), pictures_(renderer) {}

Painter::~Painter() { drop_textures(); }

void Painter::drop_textures() {
    text_.clear();
    pictures_.clear();
}

void Painter::paint(const DisplayList& list) {
    text_.next_frame();
    SDL_GetRendererOutputSize(renderer_, nullptr, &output_h_);
    for (const DrawCommand& command : list.commands)
        std::visit([this](const auto& c) { draw(c); }, command);
}

void Painter::draw(const ClearWindow& c) {
    SDL_SetRenderDrawColor(renderer_, c.color.r, c.color.g, c.color.b, c.color.a);
    SDL_RenderClear(renderer_);
}

void Painter::draw(const ClipTo& c) {
    if (c.whole_window) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    const SDL_Rect clip{c.x, c.y, c.w, c.h};
    SDL_RenderSetClipRect(renderer_, &clip);
}

void Painter::draw(const FillShape& c) {
    fill_rounded_rect(renderer_, frect(c.rect), c.radius, c.color);
}

void Painter::draw(const StrokeShape& c) {
    stroke_rounded_rect(renderer_, frect(c.rect), c.radius, c.width, c.color);
}

void Painter::draw(const TextRun& c) {
    // A run wholly above or below the clip leaves no pixel; on a long page
    // most runs are, and rendering them would keep a texture for every line.
    int top = 0, bottom = output_h_;
    if (SDL_RenderIsClipEnabled(renderer_)) {
        SDL_Rect clip;
        SDL_RenderGetClipRect(renderer_, &clip);
        top = std::max(top, clip.y);
        bottom = std::min(bottom, clip.y + clip.h);
    }
    if (c.y >= bottom || c.y + text_.tallest(c.face) <= top) return;
    const TextCache::Entry* entry = text_.get(c.text, c.face, c.color);
    if (entry == nullptr) return;
    const SDL_Rect at{c.x, c.y, entry->width, entry->height};
    SDL_RenderCopy(renderer_, entry->texture, nullptr, &at);
    if (c.underline <= 0) return;
    SDL_SetRenderDrawColor(renderer_, c.color.r, c.color.g, c.color.b, c.color.a);
    const SDL_FRect line{static_cast<float>(at.x),
                         static_cast<float>(at.y + at.h) - c.underline * 2,
                         static_cast<float>(at.w), c.underline};
    SDL_RenderFillRectF(renderer_, &line);
}

void Painter::draw(const PictureBox& c) {
    if (SDL_Texture* texture = pictures_.at_size(std::string(c.file), c.w, c.h)) {
        const SDL_Rect dst{c.x, c.y, c.w, c.h};
        SDL_RenderCopy(renderer_, texture, nullptr, &dst);
    }
}

void Painter::draw(const CheckMark& c) { draw_check_mark(renderer_, c.x, c.y, c.size, c.color); }

} // namespace cradle
