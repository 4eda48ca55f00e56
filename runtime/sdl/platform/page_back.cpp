#include "runtime/sdl/platform/page_back.h"

#include <SDL.h>
#include <emscripten.h>

#include <initializer_list>

namespace {

// clang-format off
// The browser's Back button as the app's back key. A page hears Back only
// as a step back through its own history: so the page keeps one entry of
// its own on top (pushState), and a step back from it is the back key
// (cradle_page_back). The entry is put back at the reader's next touch,
// click or key, not at once: a browser may pass over history entries that a
// page adds without the reader doing anything (Chrome does), and leave
// the page on the next Back instead of asking.
EM_JS(void, page_listen_for_back, (), {
    let entry = false; // the page's own entry is on top of its history
    const add = () => {
        if (entry || Module['cradleEnded']) return;
        history.pushState({cradle : 'back'}, document.title);
        entry = true;
    };
    for (const type of ['pointerdown', 'touchstart', 'keydown'])
        window.addEventListener(type, add, {capture : true, passive : true});
    window.addEventListener('popstate', () => {
        if (!entry) return;
        entry = false;
        if (!Module['cradleEnded']) Module['_cradle_page_back']();
    });
    Module['cradleDropBackEntry'] = () => {
        if (!entry) return;
        entry = false;
        history.back();
    };
});
// clang-format on

} // namespace

// What the page calls when the reader steps back from its entry: the back
// key, down and up, as a phone's own key would come (SDL_SCANCODE_AC_BACK).
// The window's event watch wakes a resting loop.
extern "C" EMSCRIPTEN_KEEPALIVE void cradle_page_back() {
    for (const Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
        SDL_Event event{};
        event.type = type;
        event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.key.keysym.scancode = SDL_SCANCODE_AC_BACK;
        event.key.keysym.sym = SDLK_AC_BACK;
        if (SDL_Window* window = SDL_GetKeyboardFocus())
            event.key.windowID = SDL_GetWindowID(window);
        SDL_PushEvent(&event);
    }
}

namespace cradle {

void listen_for_page_back() { page_listen_for_back(); }

} // namespace cradle
