#include "runtime/sdl/platform/window_icon.h"

#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>

#include "runtime/io/png_reader.h"

// The 64-pixel icon of data/icons/, compiled in (cmake/embed_file.cmake):
// large enough for a task bar at scale 2, small enough that a desktop
// scales it down without blur.
extern const unsigned char window_icon_png[];
extern const std::size_t window_icon_png_size;

namespace cradle {

void set_window_icon(SDL_Window* window) {
    const std::string_view bytes(reinterpret_cast<const char*>(window_icon_png),
                                 window_icon_png_size);
    RgbaPicture icon;
    std::string error;
    if (!decode_png(bytes, 256 * 256, icon, error)) {
        std::fprintf(stderr, "cradle: the window's icon does not decode: %s\n", error.c_str());
        return;
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        icon.pixels.data(), icon.width, icon.height, 32, icon.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr) return;
    SDL_SetWindowIcon(window, surface);
    SDL_FreeSurface(surface);
}

} // namespace cradle
