#include "runtime/sdl/platform/browser_page.h"

#include <SDL.h>
#include <emscripten.h>

namespace {

// The page's status line goes once the canvas shows the app. The console
// line says what the canvas holds, in its own pixels and the page's, the
// page's size, and how many colours a sample of its pixels has (a blank
// canvas has one), for a reader or a headless browser.
// clang-format off
EM_JS(void, page_first_frame, (int presented), {
    Module['cradleFirstFrame'] = true;
    const status = document.getElementById('status');
    if (status) status.remove();
    const canvas = Module['canvas'];
    let colours = 0;
    const context = canvas.getContext('2d');
    if (context) {
        const data = context.getImageData(0, 0, canvas.width, canvas.height).data;
        const seen = new Set();
        for (let i = 0; i < data.length; i += 4 * 7)
            seen.add((data[i] << 16) | (data[i + 1] << 8) | data[i + 2]);
        colours = seen.size;
    }
    console.log('cradle: first frame on the page, ' + presented + ' presented: canvas ' +
                canvas.width + 'x' + canvas.height + ' pixels, ' + canvas.clientWidth + 'x' +
                canvas.clientHeight + ' CSS pixels at devicePixelRatio ' +
                window.devicePixelRatio + ' in a page of ' + window.innerWidth + 'x' +
                window.innerHeight + ', ' + colours + ' colours');
});

EM_JS(void, page_progress, (int turns, int presented), {
    Module['cradleTurns'] = turns;
    Module['cradlePresented'] = presented;
});

EM_JS(void, page_console, (int level, const char* message), {
    const text = UTF8ToString(message);
    if (level >= 2)
        console.error(text);
    else if (level == 1)
        console.warn(text);
    else
        console.log(text);
});

void page_log(void*, int, SDL_LogPriority priority, const char* message) {
    page_console(priority >= SDL_LOG_PRIORITY_ERROR  ? 2
                 : priority == SDL_LOG_PRIORITY_WARN ? 1
                                                     : 0,
                 message);
}

EM_JS(int, page_keeps_trace, (), { return Module['cradleKeepTrace'] ? 1 : 0; });

EM_JS(void, page_trace_line, (const char* text, int length), {
    Module['cradleTrace'].push(UTF8ToString(text, length));
});

EM_JS(void, page_ended, (), {
    Module['cradleEnded'] = true;
    console.log('cradle: ended');
});
// clang-format on

} // namespace

namespace cradle {

void tell_page_first_frame(int presented) { page_first_frame(presented); }

void tell_page_progress(int turns, int presented) { page_progress(turns, presented); }

void tell_page_ended() { page_ended(); }

void send_log_to_page_console() { SDL_LogSetOutputFunction(page_log, nullptr); }

PageTrace::PageTrace() : kept_(page_keeps_trace() != 0) {}

void PageTrace::line(std::string_view text) {
    if (kept_) page_trace_line(text.data(), static_cast<int>(text.size()));
}

} // namespace cradle
