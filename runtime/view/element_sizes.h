#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "runtime/scene/scene_description.h"
#include "runtime/scene/scene_graph.h"
#include "runtime/view/arrangement.h"
#include "runtime/view/rect.h"
#include "runtime/view/text_layout.h"

namespace cradle {

// How an element's own text is wrapped: its face, colour, alignment and
// line height.
WrapStyle wrap_style(const Style& s);
// A width held to the element's max_width, but never below its min_width.
float capped(float w, const Style& s);
// The rect less padding, held to max_content_width and centred in what the
// padding leaves.
Rect content_box(Rect r, const Style& s);

// How big elements are: their heights in a width and their natural widths,
// measured through the text measurer and the arrangements. Each element is
// measured once in each width for one layout; text is wrapped again only
// when its width changes.
class ElementSizes {
public:
    // A button's icon, above its label.
    static constexpr float button_icon_size = 28;
    static constexpr float button_icon_gap = 6;

    ElementSizes(const SceneDescription& scene, TextMeasurer& measurer);

    // Starts a layout of `graph`: what was measured for the last one is
    // forgotten, since elements may have been shown or hidden since.
    void begin(const SceneGraph& graph);
    // Text is measured at one scale; at another it must be wrapped again.
    void forget_text();
    // Every text drawn `factor` times the size its style gives (the reader's
    // text size); forgets the text, which is wrapped again at the new size.
    void set_text_scale(float factor);
    float text_scale() const { return text_scale_; }

    bool shown(std::uint32_t e) const {
        return graph_->at({e}).own_flag && !graph_->at({e}).destroyed;
    }
    std::vector<std::uint32_t> shown_children(std::uint32_t e) const;
    const ElementDescription& element(std::uint32_t e) const { return scene_.elements[e]; }
    const Style& style(std::uint32_t e) const { return scene_.elements[e].style; }

    // Its height when `width` wide: fixed, or its content's with padding.
    float height(std::uint32_t e, float width);
    // As wide as its content, padding included, held by its width limits.
    float natural_width(std::uint32_t e);
    // Its width in `room`: fixed, its content's or all of it, never more
    // than there is.
    float width_in(std::uint32_t e, float room);
    // Its text, button label or page wrapped to `width`; null for others.
    const TextBlock* text_block(std::uint32_t e, float width);

    // The words `e` shows now: the scene file's, or those a component or the
    // reader gave it; an empty field shows its hint.
    const std::string& words(std::uint32_t e) const;
    // A field with nothing typed, which shows its hint.
    bool showing_hint(std::uint32_t e) const;

    int text_layouts() const { return text_layouts_; }

private:
    float measure_height(std::uint32_t e, float width);
    float content_height(std::uint32_t e, float width);
    WrapStyle wrap_style(const Style& s) const;
    // A control's or a text's words wrapped between words, a word too wide
    // for the box hyphenated, and drawn smaller where that is not enough.
    TextBlock wrap_label(const std::string& text, WrapStyle style, float width, bool one_line);
    float measure_width(std::uint32_t e);

    const SceneDescription& scene_;
    TextMeasurer& measurer_;
    const SceneGraph* graph_ = nullptr;
    struct CachedText {
        float width = -1;
        std::uint64_t version = 0; // the graph's text_version it was wrapped for
        std::uint64_t words = 0;   // and its placeholder words' version
        TextBlock block;
    };
    std::vector<CachedText> texts_;
    // For each element, the heights measured in this layout, by width.
    std::vector<std::vector<std::pair<float, float>>> heights_;
    std::vector<float> natural_widths_; // below 0 until measured
    int text_layouts_ = 0;
    float text_scale_ = 1;
};

} // namespace cradle
