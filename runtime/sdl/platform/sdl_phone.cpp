#include "runtime/sdl/platform/sdl_phone.h"

#include <SDL.h>

#include <cstdio>
#include <string>

#include "platform/phone_number.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#ifdef __EMSCRIPTEN__
namespace {
// clang-format off
// A phone's browser: one whose main pointer is a finger on a touch screen.
// A desktop's browser has a mouse, and a tel: address there opens whatever
// program claims it, if any.
EM_JS(int, page_on_a_phone, (), {
    return navigator.maxTouchPoints > 0 && window.matchMedia('(pointer: coarse)').matches ? 1 : 0;
});

// A link followed as if the reader had tapped it: a phone's browser hands
// a tel: address to the phone's dialler and the page stays as it is.
EM_JS(void, page_follow_link, (const char* address), {
    const link = document.createElement('a');
    link.href = UTF8ToString(address);
    link.rel = 'noopener';
    document.body.appendChild(link);
    link.click();
    link.remove();
});
// clang-format on
} // namespace
#endif

namespace cradle {

bool SdlPhone::platform_can_dial(std::string_view platform) {
    return platform == "Android" || platform == "iOS";
}

bool SdlPhone::can_dial() {
#ifdef __EMSCRIPTEN__
    // In a page SDL names the browser, not the device it runs on.
    return page_on_a_phone() != 0;
#else
    return platform_can_dial(SDL_GetPlatform());
#endif
}

void SdlPhone::dial(std::string_view number) {
    // Nothing but a checked number goes into the address.
    if (!can_dial() || !phone_number_problem(number).empty()) return;
    const std::string address = "tel:" + std::string(number);
#ifdef __EMSCRIPTEN__
    // SDL would open the address in a new window, which a phone's browser
    // may leave behind empty.
    page_follow_link(address.c_str());
#else
    if (SDL_OpenURL(address.c_str()) != 0)
        std::fprintf(stderr, "cradle: cannot dial %s: %s\n", address.c_str(), SDL_GetError());
#endif
}

} // namespace cradle
