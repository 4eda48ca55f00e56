#include "runtime/sdl/platform/sdl_phone.h"

#include <SDL.h>

#include <cstdio>
#include <string>

#include "platform/phone_number.h"

#ifdef __EMSCRIPTEN__
#include "runtime/sdl/platform/browser_page.h"
#endif

namespace cradle {

bool SdlPhone::platform_can_dial(std::string_view platform) {
    return platform == "Android" || platform == "iOS";
}

bool SdlPhone::can_dial() {
#ifdef __EMSCRIPTEN__
    // In a page SDL names the browser, not the device it runs on.
    return page_is_on_a_phone();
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
    follow_page_link(address.c_str());
#else
    if (SDL_OpenURL(address.c_str()) != 0)
        std::fprintf(stderr, "cradle: cannot dial %s: %s\n", address.c_str(), SDL_GetError());
#endif
}

} // namespace cradle
