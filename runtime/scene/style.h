#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "runtime/scene/element_types.h"

namespace cradle {

struct Color {
    std::uint8_t r = 0, g = 0, b = 0, a = 255;
    friend bool operator==(Color, Color) = default;
};

// Behind everything the scene draws: the screen's own colour.
constexpr Color page_color{0xfb, 0xf7, 0xf3, 0xff};
// The text's colour where a style gives none.
constexpr Color default_text_color{0x2b, 0x22, 0x1e, 0xff};

// How a container places its shown children.
enum class Arrange { overlay, column, row, grid };
// Where a child sits in an overlay parent (and across a stack).
enum class Anchor {
    fill,
    top,
    bottom,
    left,
    right,
    center,
    top_left,
    top_right,
    bottom_left,
    bottom_right
};
enum class TextAlign { left, center, right };
enum class FontWeight { regular, bold };

// A width or height: a number of units, all the room there is, or what the
// content needs.
struct Length {
    enum class Kind { fixed, fill, content };
    Kind kind = Kind::fill;
    float units = 0;
};

struct Edges {
    float top = 0, right = 0, bottom = 0, left = 0;
};

// Everything about an element's place and look that the scene file can say.
// Unset keys keep the element type's defaults.
struct Style {
    // place
    Arrange arrange = Arrange::overlay;
    int columns = 2;
    float spacing = 0;
    // A row's fill children go onto a line of their own, under the others,
    // when one would get less than this many units (times the reader's text
    // size) and less than its content needs on one line; 0 never.
    float wrap_below = 0;
    Edges padding;
    Length width;
    Length height;
    float min_width = 0;
    float min_height = 0;
    // Never wider than this; in more room the element sits by its anchor.
    std::optional<float> max_width;
    // The content box is never wider than this, centred in the element: its
    // fill spans the element while what is inside keeps to a column.
    std::optional<float> max_content_width;
    Anchor anchor = Anchor::fill;
    float offset_x = 0;
    float offset_y = 0;
    // Placed over the whole window, the banner's strip included, wherever
    // its parent is; the banner is drawn under it.
    bool covers_window = false;
    // look
    std::optional<Color> fill;
    std::optional<Color> pressed_fill;
    std::optional<Color> border;
    float border_width = 0;
    float radius = 0;
    // An element id: while that element is on screen, this one draws in its
    // chosen look (resolved by the loader into ElementDescription).
    std::string chosen_when;
    // An element id: this one is at least as wide as that one is on one
    // line, with its own padding added (resolved into ElementDescription).
    // Room kept beside a bar for a control laid over it grows with the
    // control's label at a larger text size.
    std::string width_of;
    // text
    Color color = default_text_color;
    // A field's hint while nothing is typed: quieter than `color`, still
    // 5.8 : 1 on white.
    Color hint_color{0x73, 0x62, 0x58, 0xff};
    float font_size = 16;
    FontWeight weight = FontWeight::regular;
    bool italic = false;
    // A label that would take more than one line at the reader's text size
    // is drawn smaller until it takes one, never below its own size: what a
    // bar holds stays a line tall.
    bool one_line = false;
    TextAlign align = TextAlign::left;
    float line_height = 1.4f;
    // pictures, relative to the screens folder
    std::string icon;
    std::string source;
};

// The defaults each kind of element starts from.
Style default_style(ElementKind kind);

} // namespace cradle
