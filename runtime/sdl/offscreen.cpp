#include "runtime/sdl/offscreen.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <memory>

#include "runtime/layout/ad_geometry.h"
#include "runtime/layout/layout.h"
#include "runtime/sdl/scene_painter.h"

namespace cradle {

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
    Layout layout(runtime.description(), fonts);
    layout.update(runtime.graph(), static_cast<float>(viewport.width),
                  static_cast<float>(viewport.height), banner_strip(runtime.ads()));
    {
        ScenePainter painter(renderer.get(), fonts, runtime.description());
        painter.paint(layout, runtime.ads(), PaintState{});
        SDL_RenderPresent(renderer.get());
    }
    if (presented) presented();
    if (IMG_SavePNG(surface.get(), file.c_str()) != 0) {
        error = file + ": " + IMG_GetError();
        return false;
    }
    return true;
}

std::string layout_lines(Runtime& runtime, FontLibrary& fonts, const Viewport& viewport) {
    fonts.set_scale(viewport.scale);
    Layout layout(runtime.description(), fonts);
    layout.update(runtime.graph(), static_cast<float>(viewport.width),
                  static_cast<float>(viewport.height), banner_strip(runtime.ads()));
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
