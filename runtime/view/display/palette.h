#pragma once

#include <vector>

#include "runtime/scene/scene_description.h"
#include "runtime/scene/style.h"

namespace cradle {

// The colours a frame is drawn in: the scene's own (the light theme), or
// each swapped for its dark one from the scene's `dark` section. Every
// colour the display list holds is picked here; the painter is handed
// only the result. The ad network's pieces keep their own look either way.
class Palette {
public:
    // The light theme.
    Palette() = default;
    // The dark theme when `dark` and the scene has one; the light otherwise.
    Palette(const SceneDescription& scene, bool dark);

    bool dark() const { return dark_; }
    // What is drawn for `light`, its opacity kept. A colour the dark section
    // does not hold (the loader lets none through from the scene) is drawn
    // as it is.
    Color pick(Color light) const;
    // Behind everything.
    Color page() const { return pick(page_color); }
    // A chosen option's label where the option has no fill of its own.
    Color chosen_label() const;
    // A pressed control's fill, from its fill: a little darker, or on the
    // dark theme a little lighter, so it shows against what is behind.
    Color pressed(Color fill) const;
    // A faint shade over a pressed control without a fill.
    Color pressed_shade() const;
    // The keyboard's ring round the focused control.
    Color focus_ring() const;

private:
    bool dark_ = false;
    std::vector<DarkColor> colors_;
};

} // namespace cradle
