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
    // A field is one line, left-aligned, as tall as a control.
    case ElementKind::field:
        style.height.kind = Length::Kind::content;
        style.min_height = 48;
        style.padding = {12, 16, 12, 16};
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
