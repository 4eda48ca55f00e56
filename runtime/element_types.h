#pragma once

#include <initializer_list>
#include <string_view>

namespace cradle {

// The kinds of element a scene file may hold, and the keys each accepts.
struct ElementType {
    std::string_view name;
    bool has_children;
    bool has_text;
    bool has_content;
    bool has_taps;
};

const ElementType* find_element_type(std::string_view name);
// "panel, text, ..." for error messages.
std::string_view element_type_names();

} // namespace cradle
