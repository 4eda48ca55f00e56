#pragma once

#include <string>

#include "platform/null_reference.h"

namespace cradle {

class Component;

// Common part of every registry, so a component that goes away can take
// itself out of any registry that names it.
class RegistryBase {
public:
    // Clears every registry that names `component`.
    static void forget(const Component* component);

protected:
    explicit RegistryBase(const char* name);
    ~RegistryBase();
    const char* name_;
    const Component* named_ = nullptr;

private:
    RegistryBase* next_ = nullptr;
};

// A process-wide single reference to a component, filled by that component's
// start-up. It does not own what it names. Reading it while it is empty
// throws NullReference with the registry's name.
template <class T>
class Registry : public RegistryBase {
public:
    explicit Registry(const char* name) : RegistryBase(name) {}

    void set(T& component) { named_ = &component; }
    bool empty() const { return named_ == nullptr; }

    T& get() const {
        if (named_ == nullptr) throw NullReference(std::string(name_));
        // The registry only ever holds a T, stored through set().
        return *const_cast<T*>(static_cast<const T*>(named_));
    }
    T* operator->() const { return &get(); }
};

} // namespace cradle
