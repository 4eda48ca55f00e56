#include "runtime/view/display/palette.h"

namespace cradle {

namespace {

constexpr Color white{0xff, 0xff, 0xff, 0xff};
// A blue that no control uses: 5.7 : 1 on the cream page, more on white.
constexpr Color light_focus_ring{0x1f, 0x5f, 0xbf, 0xff};
// The same blue made light enough for the dark pages (7.4 : 1 on them).
constexpr Color dark_focus_ring{0x8c, 0xb4, 0xf0, 0xff};

} // namespace

Palette::Palette(const SceneDescription& scene, bool dark)
    : dark_(dark && !scene.dark.empty()), colors_(dark_ ? scene.dark : std::vector<DarkColor>{}) {}

Color Palette::pick(Color light) const {
    if (!dark_) return light;
    for (const DarkColor& pair : colors_) {
        if (pair.light.r == light.r && pair.light.g == light.g && pair.light.b == light.b) {
            Color c = pair.dark;
            c.a = light.a;
            return c;
        }
    }
    return light;
}

// In the light theme the label goes white; in the dark one the option is
// filled with its light label colour, so the label takes the dark page's.
Color Palette::chosen_label() const { return dark_ ? page() : white; }

Color Palette::pressed(Color fill) const {
    if (!dark_) {
        auto d = [](std::uint8_t v) { return static_cast<std::uint8_t>(v * 85 / 100); };
        return {d(fill.r), d(fill.g), d(fill.b), fill.a};
    }
    auto l = [](std::uint8_t v) { return static_cast<std::uint8_t>(v + (255 - v) * 15 / 100); };
    return {l(fill.r), l(fill.g), l(fill.b), fill.a};
}

Color Palette::pressed_shade() const {
    return dark_ ? Color{0xff, 0xff, 0xff, 32} : Color{0, 0, 0, 24};
}

Color Palette::focus_ring() const { return dark_ ? dark_focus_ring : light_focus_ring; }

} // namespace cradle
