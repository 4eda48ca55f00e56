#include "runtime/scene/element_types.h"

#include <string>

namespace cradle {

namespace {
// clang-format off
constexpr ElementType types[] = {
    // name        kind                   children text   content taps   focus  hit
    {"panel",      ElementKind::panel,    true,    false, false,  false, false, false},
    {"scroll",     ElementKind::scroll,   true,    false, false,  false, false, false},
    {"text",       ElementKind::text,     false,   true,  false,  false, false, false},
    {"button",     ElementKind::button,   true,    true,  false,  true,  true,  true},
    {"richtext",   ElementKind::richtext, false,   false, true,   false, false, false},
    {"image",      ElementKind::image,    false,   false, false,  false, false, false},
    // A line the reader types into; its text is the hint shown while it is
    // empty, and its taps run after every change to what was typed.
    {"field",      ElementKind::field,    false,   true,  false,  true,  true,  true},
};
// clang-format on
} // namespace

const ElementType* find_element_type(std::string_view name) {
    for (const ElementType& type : types) {
        if (type.name == name) return &type;
    }
    return nullptr;
}

const ElementType& element_type(ElementKind kind) {
    for (const ElementType& type : types) {
        if (type.kind == kind) return type;
    }
    return types[0]; // every kind is in the table
}

std::string_view element_type_names() {
    static const std::string names = [] {
        std::string list;
        for (const ElementType& type : types) {
            if (!list.empty()) list += ", ";
            list += type.name;
        }
        return list;
    }();
    return names;
}

} // namespace cradle
