#pragma once

#include <cstdint>
#include <optional>

#include "runtime/ad_networks/ad_network.h"
#include "runtime/scene/scene_description.h"
#include "runtime/scene/scene_graph.h"
#include "runtime/view/layout.h"
#include "runtime/view/page_links.h"
#include "runtime/view/text_metrics.h"

namespace cradle {

// The scene as it is seen: laid out for one screen and reached by taps and
// drags. The display list (display/) is drawn from its layout. A Screen
// (runtime/screen/) owns the one the window, the screenshot and a script's
// presses see the scene through, and keeps it up to date.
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
    // Text at `text_percent` of its size. Apart from the window's pixels a
    // unit (the measurer's scale): a unit stays a unit, and text takes more
    // of them. A new size wraps the text again and lays everything out again
    // at the next update; true when it changed. What the view keeps is what
    // it last laid out with; the reader's setting itself is the runtime's,
    // and Screen::lay_out hands it over.
    bool set_text_size(int text_percent);
    int text_percent() const { return text_percent_; }

    // The control a tap at (x, y) reaches: the top-most shown button or
    // field there, unless something drawn above it with a fill covers it.
    std::optional<std::uint32_t> hit(float x, float y) const;
    // The page link a tap at (x, y) follows: one whose words are there, on
    // a page no control and nothing with a fill covers there.
    std::optional<PageLink> link_at(float x, float y) const;
    // The scroll view a drag at (x, y) moves, if any: the innermost there.
    std::optional<std::uint32_t> scroll_at(float x, float y) const;

    // The top-most element drawn after `e` with a fill at (x, y), not one
    // inside `e`: what keeps a finger there from `e`, and hides it from a
    // screen reader. None when nothing is drawn over it there.
    std::optional<std::uint32_t> drawn_over(std::uint32_t e, float x, float y) const;

    // True when `e` lies inside `ancestor`.
    bool descends_from(std::uint32_t e, std::uint32_t ancestor) const;

    const SceneDescription& scene() const { return scene_; }
    TextMeasurer& measurer() const { return measurer_; }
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
    std::uint64_t laid_out_slides_ = 0;
    // The graph's revision last laid out, kept when the text is rescaled.
    std::uint64_t shown_revision_ = ~0ull;
    int text_percent_ = 100;
};

} // namespace cradle
