#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "runtime/scene/scene_description.h"
#include "runtime/scene/scene_graph.h"
#include "runtime/view/element_sizes.h"
#include "runtime/view/rect.h"
#include "runtime/view/sliding_bars.h"
#include "runtime/view/text_layout.h"

namespace cradle {

// Where every shown element is, in design units, for one viewport. Rebuilt
// after anything that moves elements (a show or hide, a resize); scrolling
// moves a scroll view's children without laying anything out again.
class Layout {
public:
    static constexpr float button_icon_size = ElementSizes::button_icon_size;
    static constexpr float button_icon_gap = ElementSizes::button_icon_gap;

    struct Placed {
        bool visible = false; // laid out: own flag and every ancestor's set
        Rect rect;            // on screen, scroll offsets applied
        Rect clip;            // what of it may be drawn and tapped
        // text, button label or Markdown page, relative to the content box
        const TextBlock* text = nullptr;
        Rect content;      // the rect less padding
        bool hint = false; // a field with nothing typed: `text` is its hint
    };
    struct ScrollState {
        float offset = 0;
        float content_height = 0;
        float viewport_height = 0;
        float max_offset() const {
            return content_height > viewport_height ? content_height - viewport_height : 0;
        }
    };

    Layout(const SceneDescription& scene, TextMeasurer& measurer);

    // Lays everything out in `width` x `height` units, keeping the bottom
    // `reserved_bottom` units free (the banner's strip) but for elements that
    // cover the window.
    void update(const SceneGraph& graph, float width, float height, float reserved_bottom);
    // Text is measured at one scale; at another it must be wrapped again.
    void forget_text() { sizes_.forget_text(); }
    // Text at `factor` times its style's size; laid out by the next update.
    void set_text_scale(float factor) { sizes_.set_text_scale(factor); }
    float text_scale() const { return sizes_.text_scale(); }
    // Moves a scroll view's content; returns false when it was at the end.
    bool scroll_by(std::uint32_t scroll, float dy);
    // Scrolls the scroll view that holds `page`, a laid-out Markdown page, so
    // that the first heading reading `heading` is at the view's top, or as
    // near as the view scrolls; to the page's top without such a heading.
    // False when the page is not laid out.
    bool scroll_to_heading(std::uint32_t page, std::string_view heading);

    const Placed& at(std::uint32_t element) const { return placed_[element]; }
    std::size_t size() const { return placed_.size(); }
    ScrollState* scroll_state(std::uint32_t scroll);
    const ScrollState* scroll_state(std::uint32_t scroll) const;
    float width() const { return width_; }
    float height() const { return height_; }
    float reserved_bottom() const { return reserved_; }

    // The elements that slide away while a page is read; they are placed
    // where they have slid to when laid out again.
    SlidingBars& sliding() { return sliding_; }
    const SlidingBars& sliding() const { return sliding_; }
    // The sliding groups' heights changed in the last update while one was
    // on its way: it was placed by the old ones, and is laid out again.
    bool slides_stale() const { return slides_stale_; }

    // How many text blocks were wrapped since the layout was made; a block is
    // wrapped again only when its width changes.
    int text_layouts() const { return sizes_.text_layouts(); }

private:
    void place(std::uint32_t e, Rect rect, Rect clip);
    void place_children(std::uint32_t e, Rect inner, Rect clip);
    void offset_subtree(std::uint32_t e, float dy, Rect clip);

    const SceneDescription& scene_;
    ElementSizes sizes_;
    std::vector<Placed> placed_;
    std::unordered_map<std::uint32_t, ScrollState> scrolls_;
    SlidingBars sliding_;
    std::vector<float> slide_totals_; // by group, as the last update placed them
    SlideTaker* slides_ = nullptr;    // during an update
    bool slides_stale_ = false;
    float width_ = 0, height_ = 0, reserved_ = 0;
};

} // namespace cradle
