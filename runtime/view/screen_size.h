#pragma once

namespace cradle {

// A screen's size in units.
struct ScreenSize {
    int width = 0;
    int height = 0;
};

// The window at first, and screenshots unless told otherwise.
inline constexpr ScreenSize default_screen{360, 720};
// The smallest screen the layout holds: the 320-unit banner fits across it,
// and it is no taller than a phone on its side. The window cannot be made
// smaller.
inline constexpr ScreenSize smallest_screen{320, 360};
// The largest screen --size accepts.
inline constexpr ScreenSize largest_screen{4000, 4000};

} // namespace cradle
