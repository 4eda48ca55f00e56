#pragma once

#include <SDL.h>

#include <string_view>

#include "runtime/trace.h"
#include "runtime/view/rect.h"

namespace cradle {

// What the web page around the app is told, through its Module object
// (web/shell.html): that the first frame is on the canvas, `presented`
// frames in (Module.cradleFirstFrame, and a console line a test can wait
// for), and that the app has ended (Module.cradleEnded). Web build only.
void tell_page_first_frame(int presented);

// The canvas's own size in pixels (SDL's window's size in CSS pixels times
// devicePixelRatio), and a drawn surface of that size put on it: 32 bits a
// pixel, red first in memory (SDL_PIXELFORMAT_XBGR8888), shown opaque.
void page_canvas_size(int& width, int& height);
void put_on_page_canvas(SDL_Surface& surface);

// After each turn of the page's loop: the turns taken and the frames on the
// canvas so far (Module.cradleTurns, Module.cradlePresented), which show a
// test that taps draw frames and that an idle page takes no turns.
void tell_page_progress(int turns, int presented);
void tell_page_ended();

// From now on the browser's Back button reaches the app as its back key,
// where the browser lets a page hear it (a step back in the page's own
// history); once the app has ended, Back leaves the page.
void listen_for_page_back();

// Whether the page is open in a phone's browser (a touch screen its main
// pointer), and an address followed as a tapped link is (tel:999).
bool page_is_on_a_phone();
void follow_page_link(const char* address);

// SDL's log, for the page's whole life, to the browser's console: errors as
// console.error, warnings as console.warn, the rest as console.log, each line
// as it was written. (Emscripten sends all of stderr to console.error.)
void send_log_to_page_console();

// The page's text input (#keys in web/shell.html), through which a phone's
// browser brings up its on-screen keyboard. While a field is being edited it
// lies, unseen, over the field (`field` in the window's units, `width` the
// window's width in them) and holds the browser's focus; each change the
// reader makes in it comes back whole to cradle_page_typed. It takes the
// focus, with `text` as its value, only when it does not hold it already.
void follow_page_keys(const Rect& field, float width, std::string_view text);
// Editing ended: the input lets the focus go, and the keyboard goes with it.
void drop_page_keys();
// What the field kept when it is not what the input handed over (over the
// limit, or not valid UTF-8): the input shows the field's text again.
void set_page_keys_text(std::string_view text);
// Once the window is open: the input's listeners, and the one after SDL's
// own for a tap's end (touchend, mouseup), which calls cradle_page_act_now.
void start_page_keys();

// The trace, kept in the page (Module.cradleTrace, a line each) when the
// page asks for it with ?trace in its address; otherwise nothing is built.
class PageTrace final : public TraceSink {
public:
    PageTrace();
    void line(std::string_view text) override;
    bool enabled() const override { return kept_; }

private:
    bool kept_;
};

} // namespace cradle
