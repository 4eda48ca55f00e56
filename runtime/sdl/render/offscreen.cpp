#include "runtime/sdl/render/offscreen.h"

#include <SDL.h>

#include <cmath>
#include <memory>

#include "runtime/io/output_file.h"
#include "runtime/io/png_writer.h"
#include "runtime/screen/screen.h"
#include "runtime/sdl/render/painter.h"

namespace cradle {

bool write_screenshot(Runtime& runtime, FontLibrary& fonts, const Viewport& viewport,
                      const std::string& file, std::string& error,
                      const std::function<void()>& presented) {
    Screen screen(runtime, fonts);
    return write_screenshot(screen, fonts, viewport, file, error, presented);
}

bool write_screenshot(Screen& screen, FontLibrary& fonts, const Viewport& viewport,
                      const std::string& file, std::string& error,
                      const std::function<void()>& presented) {
    const int w =
        static_cast<int>(std::lround(static_cast<float>(viewport.width) * viewport.scale));
    const int h =
        static_cast<int>(std::lround(static_cast<float>(viewport.height) * viewport.scale));
    // A surface without alpha: the screen is opaque, and blending onto it
    // cannot leave the edges of shapes and text a little transparent, as
    // rounding does when the target keeps an alpha of its own.
    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> surface(
        SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGB888), SDL_FreeSurface);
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
    screen.rescaled();
    screen.lay_out(static_cast<float>(viewport.width), static_cast<float>(viewport.height));
    {
        Painter painter(renderer.get(), fonts, surface.get());
        DisplayList list;
        screen.draw(viewport.scale, painter.pictures(), list);
        painter.paint(list);
        SDL_RenderPresent(renderer.get());
    }
    if (presented) presented();
    std::string png;
    const ArgbPixels pixels{surface->pixels, surface->w, surface->h, surface->pitch, true};
    if (!encode_png(pixels, png, error)) {
        error = file + ": " + error;
        return false;
    }
    return write_output_file(file, png, error);
}

std::string layout_lines(Runtime& runtime, FontLibrary& fonts, const Viewport& viewport) {
    Screen screen(runtime, fonts);
    return layout_lines(screen, fonts, viewport);
}

std::string layout_lines(Screen& screen, FontLibrary& fonts, const Viewport& viewport) {
    const Runtime& runtime = screen.runtime();
    fonts.set_scale(viewport.scale);
    screen.rescaled();
    screen.lay_out(static_cast<float>(viewport.width), static_cast<float>(viewport.height));
    const Layout& layout = screen.view().layout();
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
