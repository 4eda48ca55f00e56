#pragma once

#include <initializer_list>
#include <string_view>

namespace cradle {

// What an element is, resolved from its type's name once, when the scene is
// read; the layout, the input and the painter go by this.
enum class ElementKind { panel, scroll, text, button, richtext, image, field };

// The kinds of element a scene file may hold, and the keys each accepts.
struct ElementType {
    std::string_view name;
    ElementKind kind;
    bool has_children;
    bool has_text;
    bool has_content;
    bool has_taps;
};

const ElementType* find_element_type(std::string_view name);
// "panel, text, ..." for error messages, in the order of the table.
std::string_view element_type_names();

} // namespace cradle
