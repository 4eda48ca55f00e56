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

// The page's text input. Its keys are its own, as the text it edits is:
// SDL's key handlers on the window would make them text a second time and
// keep Backspace from deleting in it. The keys the app takes as keys go on
// to SDL. Each change (a keypress, a phone keyboard's word, its correction
// or deletion) hands the whole value over. When something else takes the
// browser's focus from it (a phone keyboard's Done), the editing ends; a
// page that only lost the system's focus keeps it.
EM_JS(void, page_keys_start, (), {
    const keys = document.getElementById('keys');
    if (!keys) return;
    Module['cradleKeys'] = keys;
    const app_keys = ['Enter', 'Tab', 'Escape'];
    const own = (e) => {
        if (!app_keys.includes(e.key)) e.stopPropagation();
    };
    keys.addEventListener('keydown', own);
    keys.addEventListener('keypress', own);
    keys.addEventListener('keyup', own);
    keys.addEventListener('input', () => {
        const top = stackSave();
        Module['_cradle_page_typed'](allocateUTF8OnStack(keys.value));
        stackRestore(top);
    });
    keys.addEventListener('blur', () => {
        setTimeout(() => {
            if (document.activeElement !== keys && document.hasFocus())
                Module['_cradle_page_keys_left']();
        }, 0);
    });
    // After SDL's own handlers (on the canvas and the document), while the
    // browser is still in the reader's gesture.
    const act = () => Module['_cradle_page_act_now']();
    window.addEventListener('touchend', act);
    window.addEventListener('mouseup', act);
});

EM_JS(void, page_keys_follow, (float x, float y, float w, float h, float width,
                               const char* text, int length), {
    const keys = Module['cradleKeys'];
    if (!keys) return;
    const canvas = Module['canvas'].getBoundingClientRect();
    const unit = width > 0 ? canvas.width / width : 1;
    keys.style.left = (canvas.left + x * unit) + 'px';
    keys.style.top = (canvas.top + y * unit) + 'px';
    keys.style.width = Math.max(1, w * unit) + 'px';
    keys.style.height = Math.max(1, h * unit) + 'px';
    if (document.activeElement === keys) return;
    keys.value = UTF8ToString(text, length);
    keys.focus({preventScroll : true});
    // The caret at the end, where the field's is.
    keys.setSelectionRange(keys.value.length, keys.value.length);
});

EM_JS(void, page_keys_drop, (), {
    const keys = Module['cradleKeys'];
    if (keys && document.activeElement === keys) keys.blur();
});

EM_JS(void, page_keys_text, (const char* text, int length), {
    const keys = Module['cradleKeys'];
    const kept = UTF8ToString(text, length);
    if (keys && keys.value !== kept) keys.value = kept;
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

void tell_page_progress(int turns, int presented) { page_progress(turns, presented); }

void tell_page_ended() { page_ended(); }

void listen_for_page_back() { page_listen_for_back(); }

bool page_is_on_a_phone() { return page_on_a_phone() != 0; }

void follow_page_link(const char* address) { page_follow_link(address); }

void send_log_to_page_console() { SDL_LogSetOutputFunction(page_log, nullptr); }

void follow_page_keys(const Rect& field, float width, std::string_view text) {
    page_keys_follow(field.x, field.y, field.w, field.h, width, text.data(),
                     static_cast<int>(text.size()));
}

void drop_page_keys() { page_keys_drop(); }

void set_page_keys_text(std::string_view text) {
    page_keys_text(text.data(), static_cast<int>(text.size()));
}

void start_page_keys() { page_keys_start(); }

PageTrace::PageTrace() : kept_(page_keeps_trace() != 0) {}

void PageTrace::line(std::string_view text) {
    if (kept_) page_trace_line(text.data(), static_cast<int>(text.size()));
}

} // namespace cradle
