#pragma once

#include <cstdint>
#include <optional>

#include "runtime/ad_networks/ad_network.h"
#include "runtime/scene/scene_description.h"
#include "runtime/scene/scene_graph.h"
#include "runtime/view/display/display_list.h"
#include "runtime/view/display/paint_state.h"
#include "runtime/view/display/palette.h"
#include "runtime/view/display/picture_sizes.h"
#include "runtime/view/layout.h"
#include "runtime/view/text_metrics.h"

namespace cradle {

// The scene as it is seen: laid out for one screen, reached by taps and
// drags, and drawn as a display list. A Screen (runtime/screen/) owns the
// one the window, the screenshot and a script's presses see the scene
// through, and keeps it up to date.
class View {
public:
    View(const SceneDescription& scene, TextMeasurer& measurer);

    // Lays the scene out again if anything that moves elements changed since
    // the last time: a show or hide, the screen's size, the banner strip the
    // ad network needs. `width` x `height` in units. True when it did.
    // A page a component asked to see at a heading is scrolled to it once it
    // is laid out, and the request is taken from `graph`.
    bool update(SceneGraph& graph, const AdNetwork& ads, float width, float height);
    // The text was measured at another scale: it is wrapped again, and the
    // next update lays everything out again.
    void rescaled();
    // The reader's settings: text at `text_percent` of its size, the dark
    // palette or the light. Apart from the window's pixels a unit (the
    // measurer's scale): a unit stays a unit, and text takes more of them.
    // A new text size wraps the text again and lays everything out again
    // at the next update; a new palette only draws differently. True when
    // anything changed, so that the caller draws a frame. What the view
    // keeps is what it last laid out with; the reader's settings themselves
    // are the runtime's, and Screen::lay_out hands them over.
    bool set_reading(int text_percent, bool dark);
    int text_percent() const { return text_percent_; }
    bool dark() const { return dark_; }
    const Palette& palette() const { return palette_; }

    // The control a tap at (x, y) reaches: the top-most shown button or
    // field there, unless something drawn above it with a fill covers it.
    std::optional<std::uint32_t> hit(float x, float y) const;
    // The scroll view a drag at (x, y) moves, if any: the innermost there.
    std::optional<std::uint32_t> scroll_at(float x, float y) const;

    // The frame at `scale` pixels a unit, as the input side sees it now.
    void draw(const AdNetwork& ads, const PaintState& state, float scale, PictureSizes& pictures,
              DisplayList& out) const;

    // True when `e` lies inside `ancestor`.
    bool descends_from(std::uint32_t e, std::uint32_t ancestor) const;

    Layout& layout() { return layout_; }
    const Layout& layout() const { return layout_; }
    float width() const { return layout_.width(); }
    float height() const { return layout_.height(); }

private:
    // The top-most shown element of `kind` at (x, y), unless something with
    // a fill is drawn above it there.
    std::optional<std::uint32_t> top_most(float x, float y, ElementKind kind) const;

    const SceneDescription& scene_;
    TextMeasurer& measurer_;
    Layout layout_;
    // What the layout was made for; a revision no graph has at first.
    std::uint64_t laid_out_revision_ = ~0ull;
    float laid_out_w_ = -1, laid_out_h_ = -1, laid_out_strip_ = -1;
    int text_percent_ = 100;
    bool dark_ = false; // as asked, whether or not the scene has a dark look
    Palette palette_;
};

} // namespace cradle
