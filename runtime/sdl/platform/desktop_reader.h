#pragma once

#include <SDL.h>

#include <memory>

#include "runtime/sdl/platform/reader_bridge.h"

namespace cradle {

// A desktop's screen reader bridge, where the build has one (AT-SPI on
// Linux, desktop_reader_atk.cpp) and the session can reach a reader;
// desktop_reader_none.cpp is the build without one.
class DesktopReader {
public:
    virtual ~DesktopReader() = default;

    virtual ReaderBridge& bridge() = 0;
    // Every SDL event, before the window acts on it: where the window is on
    // the screen, for the places a reader is told.
    virtual void follow(const SDL_Event& event) = 0;
};

// The bridge this desktop has, or none (no bridge built in, no session bus
// to reach a reader on): the window then makes no tree at all.
std::unique_ptr<DesktopReader> make_desktop_reader();

} // namespace cradle
