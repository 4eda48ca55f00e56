#pragma once

#include <cstdint>
#include <vector>

#include "runtime/scene/scene_description.h"
#include "runtime/view/layout.h"

namespace cradle {

// The scroll views that hold `element`, the nearest first.
std::vector<std::uint32_t> scroll_views_holding(const SceneDescription& scene,
                                                std::uint32_t element);

// Scrolls the views that hold `element`, the nearest first, by the least
// distance that puts `target` (a rect in the element's scroll content, as
// laid out now) inside each view; a target taller than a view shows its top.
// `target` grows by `margin` each way first. Returns true if anything moved.
bool reveal(Layout& layout, const SceneDescription& scene, std::uint32_t element, Rect target,
            float margin = 0);

// What a tap newly shows inside a scroll view is brought into view once laid
// out: before the tap, note what is shown; after the next layout, every
// element that has come on screen with a parent already shown (the card an
// operation opened, not each line inside it) counts. Each scroll view is
// moved to show all that came on screen inside it if that fits, else the
// tallest of it.
class ShownByTap {
public:
    // Before a tap runs. A second tap before the next layout keeps the first
    // picture, so both taps' changes count.
    void before(const Layout& layout);
    // After the layout is brought up to date; true when a view moved.
    bool reveal(Layout& layout, const SceneDescription& scene);

private:
    std::vector<bool> shown_before_;
    bool pending_ = false;
};

} // namespace cradle
