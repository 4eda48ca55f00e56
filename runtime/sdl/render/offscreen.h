#pragma once

#include <functional>
#include <string>

#include "runtime/runtime.h"
#include "runtime/screen/screen.h"
#include "runtime/sdl/render/fonts.h"

namespace cradle {

struct Viewport {
    int width = 360;  // units
    int height = 720; // units
    float scale = 1;  // pixels per unit
};

// Draws the runtime's scene as it stands, at the reader's text size and in
// their theme (the runtime's Reading), with SDL's software renderer onto
// a surface, without a window or the video subsystem, and writes a PNG.
// Returns false with `error` set when the file cannot be written.
// `presented`, if given, is called once the frame is drawn, before the file
// is written.
bool write_screenshot(Runtime& runtime, FontLibrary& fonts, const Viewport& viewport,
                      const std::string& file, std::string& error,
                      const std::function<void()>& presented = {});
// The same of a screen that input has reached (a script's finger): as its
// views were scrolled and its bars slid. Its measurer must be `fonts`.
bool write_screenshot(Screen& screen, FontLibrary& fonts, const Viewport& viewport,
                      const std::string& file, std::string& error,
                      const std::function<void()>& presented = {});

// Every shown element's place in window pixels: "rect <e> <x> <y> <w> <h>".
std::string layout_lines(Runtime& runtime, FontLibrary& fonts, const Viewport& viewport);
std::string layout_lines(Screen& screen, FontLibrary& fonts, const Viewport& viewport);

} // namespace cradle
