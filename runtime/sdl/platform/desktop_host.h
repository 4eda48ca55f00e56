#pragma once

#include <memory>

#include "runtime/sdl/platform/sdl_phone.h"
#include "runtime/sdl/platform/window_host.h"

namespace cradle {

// A desktop's or a phone's window: SDL's renderer for it, which presents
// what it draws itself, and the system's dialler.
class DesktopHost final : public WindowHost {
public:
    DesktopHost() = default;
    ~DesktopHost() override { close(); }
    DesktopHost(const DesktopHost&) = delete;
    DesktopHost& operator=(const DesktopHost&) = delete;

    Phone& phone() override { return phone_; }
    bool open(SDL_Window* window, FontLibrary& fonts) override;
    SDL_Renderer* renderer() override { return renderer_; }
    Painter* painter() override { return painter_.get(); }
    void close() override;

private:
    SdlPhone phone_;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<Painter> painter_;
};

} // namespace cradle
