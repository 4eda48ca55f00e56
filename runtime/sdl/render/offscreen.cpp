#include "runtime/sdl/render/offscreen.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <memory>

#include "runtime/io/output_file.h"
#include "runtime/sdl/render/painter.h"
#include "runtime/view/view.h"

namespace cradle {

namespace {

// An SDL stream that only grows a string: the picture is encoded whole in
// memory, so that the file is written in one checked step.
SDL_RWops* string_writer(std::string& out) {
    SDL_RWops* rw = SDL_AllocRW();
    if (rw == nullptr) return nullptr;
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->hidden.unknown.data1 = &out;
    rw->size = [](SDL_RWops* self) -> Sint64 {
        return static_cast<Sint64>(static_cast<std::string*>(self->hidden.unknown.data1)->size());
    };
    // Encoders only ever append; asking where the end is is the one seek.
    rw->seek = [](SDL_RWops* self, Sint64 offset, int whence) -> Sint64 {
        const auto size =
            static_cast<Sint64>(static_cast<std::string*>(self->hidden.unknown.data1)->size());
        if (offset == 0 && (whence == RW_SEEK_CUR || whence == RW_SEEK_END)) return size;
        return SDL_SetError("the picture can only be written forwards");
    };
    rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    rw->write = [](SDL_RWops* self, const void* data, size_t size, size_t count) -> size_t {
        static_cast<std::string*>(self->hidden.unknown.data1)
            ->append(static_cast<const char*>(data), size * count);
        return count;
    };
    rw->close = [](SDL_RWops* self) -> int {
        SDL_FreeRW(self);
        return 0;
    };
    return rw;
}

} // namespace

bool write_screenshot(Runtime& runtime, FontLibrary& fonts, const Viewport& viewport,
                      const std::string& file, std::string& error,
                      const std::function<void()>& presented) {
    const int w =
        static_cast<int>(std::lround(static_cast<float>(viewport.width) * viewport.scale));
    const int h =
        static_cast<int>(std::lround(static_cast<float>(viewport.height) * viewport.scale));
    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> surface(
        SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888), SDL_FreeSurface);
    if (!surface) {
        error = SDL_GetError();
        return false;
    }
    std::unique_ptr<SDL_Renderer, void (*)(SDL_Renderer*)> renderer(
        SDL_CreateSoftwareRenderer(surface.get()), SDL_DestroyRenderer);
    if (!renderer) {
        error = SDL_GetError();
        return false;
    }
    fonts.set_scale(viewport.scale);
    View view(runtime.description(), fonts);
    view.update(runtime.graph(), runtime.ads(), static_cast<float>(viewport.width),
                static_cast<float>(viewport.height));
    {
        Painter painter(renderer.get(), fonts, surface.get());
        DisplayList list;
        view.draw(runtime.ads(), PaintState{}, viewport.scale, painter.pictures(), list);
        painter.paint(list);
        SDL_RenderPresent(renderer.get());
    }
    if (presented) presented();
    std::string png;
    SDL_RWops* out = string_writer(png);
    if (out == nullptr || IMG_SavePNG_RW(surface.get(), out, 1) != 0) {
        error = file + ": " + IMG_GetError();
        return false;
    }
    return write_output_file(file, png, error);
}

std::string layout_lines(Runtime& runtime, FontLibrary& fonts, const Viewport& viewport) {
    fonts.set_scale(viewport.scale);
    View view(runtime.description(), fonts);
    view.update(runtime.graph(), runtime.ads(), static_cast<float>(viewport.width),
                static_cast<float>(viewport.height));
    const Layout& layout = view.layout();
    std::string out;
    auto px = [&](float units) { return std::to_string(std::lround(units * viewport.scale)); };
    for (std::uint32_t e = 0; e < layout.size(); ++e) {
        const Layout::Placed& p = layout.at(e);
        if (!p.visible) continue;
        out += "rect " + runtime.graph().at({e}).id + " " + px(p.rect.x) + " " + px(p.rect.y) +
               " " + px(p.rect.w) + " " + px(p.rect.h) + "\n";
    }
    return out;
}

} // namespace cradle
