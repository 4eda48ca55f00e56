#pragma once

#include <string_view>

#include "runtime/view/display/display_list.h"
#include "runtime/view/display/palette.h"
#include "runtime/view/rect.h"
#include "runtime/view/text_layout.h"

namespace cradle {

// Appends to a display list from places in design units, at `scale` pixels
// a unit, putting everything on the pixel grid the one way the whole frame
// is put there. Text under a clip that leaves it out entirely (a long
// page's lines above and below its scroll view) is not written: it would
// draw nothing, and the painter would still have to render it.
class DisplayListWriter {
public:
    DisplayListWriter(DisplayList& list, float scale) : list_(list), scale_(scale) {}

    float scale() const { return scale_; }
    // The edges are rounded, not the size: rounding the size apart from the
    // corner can put the far edge a pixel past a clip or a neighbour's edge.
    PixelRect pixels(Rect r) const;

    void clear(Color color) { list_.commands.push_back(ClearWindow{color}); }
    void clip_to(Rect r);
    void clip_to_window() {
        clipped_ = false;
        list_.commands.push_back(ClipTo{true});
    }
    void fill(PixelRect r, float radius, Color color) {
        list_.commands.push_back(FillShape{r, radius, color});
    }
    void stroke(PixelRect r, float radius, float width, Color color) {
        list_.commands.push_back(StrokeShape{r, radius, width, color});
    }
    void check(float x, float y, float size, Color color) {
        list_.commands.push_back(CheckMark{x, y, size, color});
    }
    // The colours text blocks are drawn in from now on (each run's and
    // box's picked from it); null for their own, as the ad network's are.
    void use_palette(const Palette* palette) { palette_ = palette; }
    // A block of text with its top left at (x, y) units, every run in `ink`
    // when one is given (as it is, not picked from the palette). The block
    // must outlive the list, or be kept().
    void text(const TextBlock& block, float x, float y, const Color* ink = nullptr);
    // A block wrapped only for this frame, kept by the list.
    const TextBlock& kept(TextBlock block);
    // A picture in whole pixels, drawn at exactly that size.
    void picture(std::string_view file, Rect box);

private:
    // False when the clip is the whole window, whose size the writer does
    // not know: nothing is left out then.
    bool outside_clip(float top, float bottom) const;

    DisplayList& list_;
    float scale_;
    bool clipped_ = false;
    PixelRect clip_;
    const Palette* palette_ = nullptr;
};

} // namespace cradle
