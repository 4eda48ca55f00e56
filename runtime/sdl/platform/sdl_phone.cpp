/*
 * Dials by handing SDL a tel: address, on platforms whose name marks a phone; elsewhere, or for a
 * number that fails its check, dial() returns without a word.
 */
#include "runtime/sdl/platform/sdl_phone.h"

#include <SDL.h>

#include <cstdio>
#include <string>

#include "platform/phone_number.h"

namespace cradle {

bool SdlPhone::platform_can_dial(std::string_view platform) {
    // The match is exact, case included: "android" would not pass.
    return platform == "Android" || platform == "iOS";
}

bool SdlPhone::can_dial() { return platform_can_dial(SDL_GetPlatform()); }

void SdlPhone::dial(std::string_view number) {
    // Nothing but a checked number goes into the address.
    if (!can_dial() || !phone_number_problem(number).empty()) return;
    const std::string address = "tel:" + std::string(number);
    if (SDL_OpenURL(address.c_str()) != 0)
        std::fprintf(stderr, "cradle: cannot dial %s: %s\n", address.c_str(), SDL_GetError());
}

} // namespace cradle
