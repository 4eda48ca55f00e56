#include "platform/registry.h"

namespace cradle {

namespace {
// Registries are static objects: a plain intrusive list needs no allocation
// and is complete before any component exists.
RegistryBase*& first_registry() {
    static RegistryBase* first = nullptr;
    return first;
}
} // namespace

RegistryBase::RegistryBase(const char* name) : name_(name), next_(first_registry()) {
    first_registry() = this;
}

RegistryBase::~RegistryBase() {
    for (RegistryBase** link = &first_registry(); *link != nullptr; link = &(*link)->next_) {
        if (*link == this) {
            *link = next_;
            break;
        }
    }
}

void RegistryBase::forget(const Component* component) {
    for (RegistryBase* r = first_registry(); r != nullptr; r = r->next_) {
        if (r->named_ == component) r->named_ = nullptr;
    }
}

} // namespace cradle
