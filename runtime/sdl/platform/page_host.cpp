#include "runtime/sdl/platform/page_host.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "platform/phone_number.h"
#include "runtime/sdl/platform/browser_page.h"
#include "runtime/sdl/platform/page_keys.h"
#include "runtime/view/screen_size.h"

namespace cradle {

// In a page SDL names the browser, not the device it runs on.
bool PagePhone::can_dial() { return page_on_a_phone(); }

void PagePhone::dial(std::string_view number) {
    // Nothing but a checked number goes into the address.
    if (!can_dial() || !phone_number_problem(number).empty()) return;
    // SDL would open the address in a new window, which a phone's browser
    // may leave behind empty.
    page_follow_link(("tel:" + std::string(number)).c_str());
}

void PageHost::before_window() {
    // In the page the canvas itself keeps the smallest size, and the page
    // scrolls around it. SDL's own minimum would give the canvas more
    // pixels than its CSS box, drawn squashed into it.
    keep_page_canvas_at_least(smallest_screen.width, smallest_screen.height);
}

bool PageHost::open(SDL_Window*, FontLibrary& fonts) {
    fonts_ = &fonts;
    return fit();
}

bool PageHost::fit() {
    int w = 0, h = 0;
    page_canvas_size(w, h);
    if (surface_ != nullptr && surface_->w == w && surface_->h == h) return true;
    close();
    // Without alpha, as the screenshot's: the screen is opaque.
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, std::max(w, 1), std::max(h, 1), 32,
                                              SDL_PIXELFORMAT_XBGR8888);
    if (surface_ != nullptr) renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (renderer_ == nullptr) {
        std::fprintf(stderr, "cradle: cannot draw in the page: %s\n", SDL_GetError());
        return false;
    }
    painter_ = std::make_unique<Painter>(renderer_, *fonts_, surface_);
    return true;
}

void PageHost::presented() { put_on_page_canvas(*surface_); }

void PageHost::close() {
    painter_.reset();
    if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
    renderer_ = nullptr;
    SDL_FreeSurface(surface_);
    surface_ = nullptr;
}

void PageHost::editing(const Screen& screen) {
    if (!screen.entry().focused()) {
        drop_page_keys();
        return;
    }
    if (const auto place = screen.editing_place())
        follow_page_keys(*place, screen.view().width(), screen.entry().typed());
}

} // namespace cradle
