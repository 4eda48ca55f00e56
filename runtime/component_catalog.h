#pragma once

#include <string_view>
#include <vector>

#include "platform/registration.h"

namespace cradle {

// The component types a scene file may use, handed to the runtime by the app.
class ComponentCatalog {
public:
    ComponentCatalog() = default;
    explicit ComponentCatalog(std::vector<ComponentType> types) : types_(std::move(types)) {}

    const ComponentType* find(std::string_view name) const {
        for (const ComponentType& type : types_) {
            if (type.name == name) return &type;
        }
        return nullptr;
    }
    const std::vector<ComponentType>& types() const { return types_; }

private:
    std::vector<ComponentType> types_;
};

} // namespace cradle
