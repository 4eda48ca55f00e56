#pragma once

#include <SDL.h>

#include "platform/services.h"
#include "runtime/screen/input_event.h"
#include "runtime/screen/screen.h"
#include "runtime/sdl/render/fonts.h"
#include "runtime/sdl/render/painter.h"

namespace cradle {

// What differs with where the window lives: a desktop or a phone, whose
// window has its own renderer (desktop_host.h), or a web page, where the
// window is a canvas among the page's own controls (page_host.h). The
// window asks it at fixed points of opening, drawing a frame, taking an
// event and closing.
class WindowHost {
public:
    virtual ~WindowHost() = default;

    // What places calls from here.
    virtual Phone& phone() = 0;
    // Just before SDL makes the window.
    virtual void before_window() {}
    // What draws in the open `window`; false, said on stderr, when it
    // cannot be made.
    virtual bool open(SDL_Window* window, FontLibrary& fonts) = 0;
    // Ready for a frame at the window's size now; false, said on stderr,
    // when not, and then no frame is drawn.
    virtual bool fit() { return true; }
    // Null until open() succeeded.
    virtual SDL_Renderer* renderer() = 0;
    virtual Painter* painter() = 0;
    // The frame was presented on the renderer; shown where it is seen.
    virtual void presented() {}
    // Lets go of what open() made, before the window goes.
    virtual void close() = 0;

    // An event as the screen is to see it, placed again where the window
    // moved under it since the system placed it.
    virtual InputEvent placed(InputEvent event) const { return event; }
    // The field being edited moved, changed or ended (`screen` says which).
    virtual void editing(const Screen& screen) { static_cast<void>(screen); }
};

} // namespace cradle
