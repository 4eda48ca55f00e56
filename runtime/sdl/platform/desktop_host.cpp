#include "runtime/sdl/platform/desktop_host.h"

#include "runtime/sdl/platform/window_icon.h"
#include "runtime/sdl/platform/window_start.h"
#include "runtime/view/screen_size.h"

namespace cradle {

bool DesktopHost::open(SDL_Window* window, FontLibrary& fonts) {
    SDL_SetWindowMinimumSize(window, smallest_screen.width, smallest_screen.height);
    set_window_icon(window);
    renderer_ = create_renderer(window);
    if (renderer_ == nullptr) return false;
    painter_ = std::make_unique<Painter>(renderer_, fonts);
    return true;
}

void DesktopHost::close() {
    painter_.reset();
    if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
    renderer_ = nullptr;
}

} // namespace cradle
