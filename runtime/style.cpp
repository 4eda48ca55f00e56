#include "runtime/style.h"

namespace cradle {

Style default_style(std::string_view element_type) {
    Style style;
    if (element_type == "text" || element_type == "richtext") {
        style.height.kind = Length::Kind::content;
    } else if (element_type == "button") {
        style.height.kind = Length::Kind::content;
        style.min_height = 48;
        style.min_width = 48;
        style.padding = {12, 16, 12, 16};
        style.align = TextAlign::center;
        style.weight = FontWeight::bold;
    } else if (element_type == "image") {
        style.width.kind = Length::Kind::content;
        style.height.kind = Length::Kind::content;
    } else if (element_type == "scroll") {
        style.arrange = Arrange::column;
    }
    return style;
}

} // namespace cradle
