#include "platform/registration.h"

namespace cradle {

namespace {
template <class List>
auto find_named(const List& list, std::string_view name) -> decltype(&list[0]) {
    for (const auto& entry : list) {
        if (entry.name == name) return &entry;
    }
    return nullptr;
}
} // namespace

const ComponentType::ReferenceField* ComponentType::find_reference(std::string_view field) const {
    return find_named(references, field);
}
const ComponentType::ReferenceField* ComponentType::find_state(std::string_view field) const {
    return find_named(state, field);
}
const ComponentType::ValueField* ComponentType::find_value(std::string_view field) const {
    return find_named(values, field);
}
const ComponentType::NamedOperation*
ComponentType::find_operation(std::string_view operation) const {
    return find_named(operations, operation);
}

} // namespace cradle
