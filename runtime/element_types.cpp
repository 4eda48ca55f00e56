#include "runtime/element_types.h"

namespace cradle {

namespace {
// clang-format off
constexpr ElementType types[] = {
    // name        children text   content taps
    {"panel",      true,    false, false,  false},
    {"scroll",     true,    false, false,  false},
    {"text",       false,   true,  false,  false},
    {"button",     true,    true,  false,  true},
    {"richtext",   false,   false, true,   false},
    {"image",      false,   false, false,  false},
};
// clang-format on
} // namespace

const ElementType* find_element_type(std::string_view name) {
    for (const ElementType& type : types) {
        if (type.name == name) return &type;
    }
    return nullptr;
}

std::string_view element_type_names() { return "panel, scroll, text, button, richtext, image"; }

} // namespace cradle
