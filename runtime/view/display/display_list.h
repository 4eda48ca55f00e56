#pragma once

#include <deque>
#include <string_view>
#include <variant>
#include <vector>

#include "runtime/scene/style.h"
#include "runtime/view/text_layout.h"
#include "runtime/view/text_metrics.h"

namespace cradle {

// A rectangle in window pixels.
struct PixelRect {
    float x = 0, y = 0, w = 0, h = 0;
};

// The commands a display list is made of, each in window pixels. A painter
// turns each into pixels as it stands and decides nothing itself.

// The whole window in one colour.
struct ClearWindow {
    Color color;
};
// Only this part of the window is drawn on until the next clip; or the
// whole window again.
struct ClipTo {
    bool whole_window = false;
    int x = 0, y = 0, w = 0, h = 0;
};
// A rectangle with rounded corners, filled.
struct FillShape {
    PixelRect rect;
    float radius = 0;
    Color color;
};
// Its outline, `width` pixels wide, inside the rect.
struct StrokeShape {
    PixelRect rect;
    float radius = 0;
    float width = 0;
    Color color;
};
// A piece of text at its own rasterised size, the top left of the font's
// box at (x, y). Its ink is kept between rows `ink_top` and `ink_bottom`:
// what reaches further (marks piled on a letter) is cut there rather than
// drawn over the lines around it. An underline `underline` pixels thick
// (none at 0) sits one thickness above the bottom of the font's box.
struct TextRun {
    std::string_view text;
    FontFace face;
    Color color;
    int x = 0, y = 0;
    float underline = 0;
    int ink_top = 0, ink_bottom = 0;
};
// A picture file drawn at exactly w x h pixels.
struct PictureBox {
    std::string_view file;
    int x = 0, y = 0, w = 0, h = 0;
};
// A tick, `size` pixels wide, its top left at (x, y).
struct CheckMark {
    float x = 0, y = 0, size = 0;
    Color color;
};

using DrawCommand =
    std::variant<ClearWindow, ClipTo, FillShape, StrokeShape, TextRun, PictureBox, CheckMark>;

// What one frame draws, in order. Text runs point into the layout's text
// blocks, or into text the list keeps itself: a list is drawn before the
// layout it was made from changes.
struct DisplayList {
    std::vector<DrawCommand> commands;
    // Blocks wrapped only to be drawn (the ad network's labels).
    std::deque<TextBlock> own_text;

    void clear() {
        commands.clear();
        own_text.clear();
    }
};

} // namespace cradle
