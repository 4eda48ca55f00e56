#pragma once

#include <SDL.h>

#include <memory>
#include <string_view>

#include "runtime/sdl/platform/page_scroll.h"
#include "runtime/sdl/platform/window_host.h"

namespace cradle {

// Dials through a phone's browser, which hands a tel: address to the
// phone's dialler; a desktop's browser has none to hand it to.
class PagePhone final : public Phone {
public:
    bool can_dial() override;
    void dial(std::string_view number) override;
};

// The window as a canvas in a web page. SDL's own framebuffer in a page has
// as many pixels as the canvas has CSS pixels, whatever devicePixelRatio
// is, and would be drawn blurred or in a corner. So the app draws with
// SDL's software renderer into a surface of the canvas's own pixels, made
// again when their number changes, and puts it on the canvas itself. The
// page scrolls around a canvas larger than it, and its own text input
// follows the field being edited (page_keys.h). Web build only.
class PageHost final : public WindowHost {
public:
    PageHost() = default;
    ~PageHost() override { close(); }
    PageHost(const PageHost&) = delete;
    PageHost& operator=(const PageHost&) = delete;

    Phone& phone() override { return phone_; }
    void before_window() override;
    bool open(SDL_Window* window, FontLibrary& fonts) override;
    bool fit() override;
    SDL_Renderer* renderer() override { return renderer_; }
    Painter* painter() override { return painter_.get(); }
    void presented() override;
    void close() override;
    InputEvent placed(InputEvent event) const override { return scroll_.placed_now(event); }
    void editing(const Screen& screen) override;

    PageScroll& scroll() { return scroll_; }

private:
    PagePhone phone_;
    FontLibrary* fonts_ = nullptr;
    SDL_Surface* surface_ = nullptr; // what the app draws into, the canvas's pixels
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<Painter> painter_;
    PageScroll scroll_;
};

} // namespace cradle
