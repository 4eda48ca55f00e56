#include "runtime/sdl/platform/browser_page.h"

#include <emscripten.h>

#include <cstdio>

namespace cradle {

void tell_page_first_frame(int presented) {
    // The page's status line goes once the canvas shows the app; the
    // console line is for a reader or a headless browser.
    EM_ASM({
        Module['cradleFirstFrame'] = true;
        const status = document.getElementById('status');
        if (status) status.remove();
    });
    std::printf("cradle: first frame on the page (%d presented)\n", presented);
    std::fflush(stdout);
}

void tell_page_ended() {
    EM_ASM({ Module['cradleEnded'] = true; });
    std::printf("cradle: ended\n");
    std::fflush(stdout);
}

} // namespace cradle
