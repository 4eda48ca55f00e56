#include "runtime/scene/style.h"

namespace cradle {

Style default_style(ElementKind kind) {
    Style style;
    switch (kind) {
    case ElementKind::text:
    case ElementKind::richtext: style.height.kind = Length::Kind::content; break;
    case ElementKind::button:
        style.height.kind = Length::Kind::content;
        style.min_height = 48;
        style.min_width = 48;
        style.padding = {12, 16, 12, 16};
        style.align = TextAlign::center;
        style.weight = FontWeight::bold;
        break;
    // A field is one line, left-aligned, as tall as a control: a white box
    // whose edge stands 4 : 1 off the page, so it reads as a place to type.
    case ElementKind::field:
        style.height.kind = Length::Kind::content;
        style.min_height = 48;
        style.padding = {12, 16, 12, 16};
        style.fill = Color{0xff, 0xff, 0xff, 0xff};
        style.border = Color{0x8c, 0x75, 0x68, 0xff};
        style.border_width = 1;
        style.radius = 8;
        break;
    case ElementKind::image:
        style.width.kind = Length::Kind::content;
        style.height.kind = Length::Kind::content;
        break;
    case ElementKind::scroll: style.arrange = Arrange::column; break;
    case ElementKind::panel: break;
    }
    return style;
}

} // namespace cradle
