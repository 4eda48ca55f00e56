#pragma once

#include <initializer_list>
#include <string_view>

namespace cradle {

// What an element is, resolved from its type's name once, when the scene is
// read; the layout, the input and the painter go by this.
enum class ElementKind { panel, scroll, text, button, richtext, image, field };

// The kinds of element a scene file may hold, the keys each accepts, and
// what each is to the reader: the one place that says so, which the loader,
// the hit test and the keyboard focus all read.
struct ElementType {
    std::string_view name;
    ElementKind kind;
    bool has_children;
    bool has_text;
    bool has_content;
    bool has_taps;
    // Tab stops on it, and Enter taps it.
    bool focusable;
    // A tap at a point reaches it, and what lies inside it is part of it.
    bool hit_target;
};

const ElementType* find_element_type(std::string_view name);
// The table's row for `kind`; every kind has one.
const ElementType& element_type(ElementKind kind);
// "panel, text, ..." for error messages, in the order of the table.
std::string_view element_type_names();

} // namespace cradle
