#include "runtime/scene/element_types.h"

#include <string>

namespace cradle {

namespace {
// clang-format off
constexpr ElementType types[] = {
    // name        kind                   children text   content taps
    {"panel",      ElementKind::panel,    true,    false, false,  false},
    {"scroll",     ElementKind::scroll,   true,    false, false,  false},
    {"text",       ElementKind::text,     false,   true,  false,  false},
    {"button",     ElementKind::button,   true,    true,  false,  true},
    {"richtext",   ElementKind::richtext, false,   false, true,   false},
    {"image",      ElementKind::image,    false,   false, false,  false},
    // A line the reader types into; its text is the hint shown while it is
    // empty, and its taps run after every change to what was typed.
    {"field",      ElementKind::field,    false,   true,  false,  true},
};
// clang-format on
} // namespace

const ElementType* find_element_type(std::string_view name) {
    for (const ElementType& type : types) {
        if (type.name == name) return &type;
    }
    return nullptr;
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
