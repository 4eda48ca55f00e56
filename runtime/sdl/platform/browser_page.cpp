#include "runtime/sdl/platform/browser_page.h"

#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <cstddef>

namespace {

// The page's status line goes once the canvas shows the app. The console
// line says when (from the start of the page's loading), what the canvas holds, in its own pixels
// and the page's, the page's size, and how many colours a sample of its pixels has (a blank canvas
// has one), over all of it and over its right and lower halves, for a reader or a headless browser.
// clang-format off
EM_JS(void, page_first_frame, (int presented), {
    Module['cradleFirstFrame'] = true;
    const status = document.getElementById('status');
    if (status) status.remove();
    const canvas = Module['canvas'];
    // Colours in the whole canvas, its right half and its lower half: a
    // frame drawn into a corner leaves the rest one colour.
    const count = (x, y, w, h) => {
        const data = canvas.getContext('2d').getImageData(x, y, w, h).data;
        const seen = new Set();
        for (let i = 0; i < data.length; i += 4 * 7)
            seen.add((data[i] << 24) | (data[i + 1] << 16) | (data[i + 2] << 8) | data[i + 3]);
        return seen.size;
    };
    const w = canvas.width, h = canvas.height;
    const colours = count(0, 0, w, h) + ' colours, ' + count(w >> 1, 0, w - (w >> 1), h) +
                    ' in its right half, ' + count(0, h >> 1, w, h - (h >> 1)) +
                    ' in its lower half';
    console.log('cradle: first frame on the page at ' + Math.round(performance.now()) +
                ' ms, ' + presented + ' presented: canvas ' +
                canvas.width + 'x' + canvas.height + ' pixels, ' + canvas.clientWidth + 'x' +
                canvas.clientHeight + ' CSS pixels at devicePixelRatio ' +
                window.devicePixelRatio + ' in a page of ' + window.innerWidth + 'x' +
                window.innerHeight + ', ' + colours);
});

// The surface's pixels are the canvas's bytes already (red first, alpha
// set by put_on_page_canvas): one copy into the canvas's image, row by row
// only when the surface's rows are padded.
EM_JS(void, page_put_pixels, (const void* pixels, int width, int height, int pitch), {
    const canvas = Module['canvas'];
    const context = canvas.getContext('2d', {alpha : false});
    let image = Module['cradleImage'];
    if (!image || image.width != width || image.height != height) {
        image = context.createImageData(width, height);
        Module['cradleImage'] = image;
    }
    const out = new Uint32Array(image.data.buffer);
    const from = pixels >> 2, words = pitch >> 2;
    if (words == width) {
        out.set(HEAPU32.subarray(from, from + width * height));
    } else {
        for (let y = 0; y < height; ++y)
            out.set(HEAPU32.subarray(from + y * words, from + y * words + width), y * width);
    }
    context.putImageData(image, 0, 0);
});

EM_JS(void, page_canvas_at_least, (int width, int height), {
    const style = Module['canvas'].style;
    style.minWidth = width + 'px';
    style.minHeight = height + 'px';
});

EM_JS(void, page_scroll, (float dx, float dy, float* moved), {
    const x = window.scrollX, y = window.scrollY;
    window.scrollBy(dx, dy);
    HEAPF32[moved >> 2] = window.scrollX - x;
    HEAPF32[(moved >> 2) + 1] = window.scrollY - y;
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

// The page keeps a trace only so far: a script of dump lines would fill the
// browser's memory.
EM_JS(void, page_trace_line, (const char* text, int length), {
    var line = UTF8ToString(text, length);
    if (Module['cradleKeep'])
        Module['cradleKeep'](Module['cradleTrace'], line);
    else
        Module['cradleTrace'].push(line);
});

EM_JS(void, page_ended, (), {
    Module['cradleEnded'] = true;
    console.log('cradle: ended');
    // The entry the Back button would have come back to goes, so that the
    // next Back leaves the page; the page says the app has closed, and a
    // window the browser lets a page close (one opened from the home screen,
    // on some browsers) closes.
    if (Module['cradleDropBackEntry']) Module['cradleDropBackEntry']();
    const status = document.createElement('div');
    status.id = 'ended';
    status.textContent = 'Cradle has closed.';
    const again = document.createElement('button');
    again.textContent = 'Open Cradle again';
    again.onclick = () => location.reload();
    status.appendChild(again);
    document.body.appendChild(status);
    window.close();
});

// clang-format on

// clang-format off
// A phone's browser: one whose main pointer is a finger on a touch screen.
// A desktop's browser has a mouse, and a tel: address there opens whatever
// program claims it, if any.
EM_JS(int, page_is_a_phones, (), {
    return navigator.maxTouchPoints > 0 && window.matchMedia('(pointer: coarse)').matches ? 1 : 0;
});

// The root element's font size is the browser's text size setting (the
// page sets none of its own), 16 CSS pixels unless the reader changed it.
EM_JS(int, page_text_percent, (), {
    const size = parseFloat(getComputedStyle(document.documentElement).fontSize);
    return size > 0 ? Math.round(size / 16 * 100) : 100;
});

EM_JS(int, page_matches, (const char* query), {
    return window.matchMedia(UTF8ToString(query)).matches ? 1 : 0;
});

// A link followed as if the reader had tapped it.
EM_JS(void, page_follow_address, (const char* address), {
    const link = document.createElement('a');
    link.href = UTF8ToString(address);
    link.rel = 'noopener';
    document.body.appendChild(link);
    link.click();
    link.remove();
});
// clang-format on
} // namespace

namespace cradle {

void tell_page_first_frame(int presented) { page_first_frame(presented); }

void page_canvas_size(int& width, int& height) {
    width = height = 0;
    emscripten_get_canvas_element_size("#canvas", &width, &height);
}

void put_on_page_canvas(SDL_Surface& surface) {
    // The renderer leaves the unused fourth byte as it likes; on the canvas
    // it is alpha, and must be opaque.
    for (int y = 0; y < surface.h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface.pixels) +
                                              static_cast<std::ptrdiff_t>(y) * surface.pitch);
        for (int x = 0; x < surface.w; ++x) row[x] |= 0xff000000u;
    }
    page_put_pixels(surface.pixels, surface.w, surface.h, surface.pitch);
}

void keep_page_canvas_at_least(int width, int height) { page_canvas_at_least(width, height); }

void scroll_page_by(float dx, float dy, float& moved_x, float& moved_y) {
    float moved[2] = {0, 0};
    page_scroll(dx, dy, moved);
    moved_x = moved[0];
    moved_y = moved[1];
}

void tell_page_progress(int turns, int presented) { page_progress(turns, presented); }

void tell_page_ended() { page_ended(); }

bool page_on_a_phone() { return page_is_a_phones() != 0; }

void page_follow_link(const char* address) { page_follow_address(address); }

PageLook page_look() {
    PageLook look;
    look.text_percent = page_text_percent();
    look.dark = page_matches("(prefers-color-scheme: dark)") != 0;
    look.less_motion = page_matches("(prefers-reduced-motion: reduce)") != 0;
    return look;
}

void send_log_to_page_console() { SDL_LogSetOutputFunction(page_log, nullptr); }

PageTrace::PageTrace() : kept_(page_keeps_trace() != 0) {}

void PageTrace::line(std::string_view text) {
    if (kept_) page_trace_line(text.data(), static_cast<int>(text.size()));
}

} // namespace cradle
