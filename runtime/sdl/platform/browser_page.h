#pragma once

#include <SDL.h>

#include <string_view>

#include "runtime/trace.h"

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

// The canvas fills the page but is never smaller than width x height CSS
// pixels (a unit is a CSS pixel in the page: SDL's window is the canvas's
// CSS size): in a page smaller than that one way, the canvas keeps that
// size that way and the page scrolls. Called before SDL makes its window,
// which takes the canvas's CSS size as its own.
void keep_page_canvas_at_least(int width, int height);
// Scrolls the page by dx, dy CSS pixels, as far as its ends let it; how far
// it moved each way.
void scroll_page_by(float dx, float dy, float& moved_x, float& moved_y);

// After each turn of the page's loop: the turns taken and the frames on the
// canvas so far (Module.cradleTurns, Module.cradlePresented), which show a
// test that taps draw frames and that an idle page takes no turns.
void tell_page_progress(int turns, int presented);
void tell_page_ended();

// The browser is a phone's: its main pointer is a finger on a touch screen.
bool page_on_a_phone();
// Follows `address` as if the reader had tapped a link to it: a phone's
// browser hands a tel: address to the phone's dialler, and the page stays
// as it is.
void page_follow_link(const char* address);

// What the browser's settings ask of the page: its text size as a percent
// of the usual 16 CSS pixels (the root element's font size), a dark look
// (prefers-color-scheme) and less motion (prefers-reduced-motion).
struct PageLook {
    int text_percent = 100;
    bool dark = false;
    bool less_motion = false;
};
PageLook page_look();

// SDL's log, for the page's whole life, to the browser's console: errors as
// console.error, warnings as console.warn, the rest as console.log, each line
// as it was written. (Emscripten sends all of stderr to console.error.)
void send_log_to_page_console();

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
