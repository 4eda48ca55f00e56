#pragma once

#include <exception>
#include <string>

namespace cradle {

class SceneObject;

// Thrown when an operation uses a reference that names nothing: an empty
// SceneObject, one whose element was destroyed, or an empty registry.
// The runtime's dispatcher catches it, logs which field or registry it was,
// and lets the app go on; the steps already done stay done.
class NullReference : public std::exception {
public:
    // An empty or dead scene object reference; the dispatcher finds the
    // component field that holds it from its address.
    explicit NullReference(const SceneObject* reference) : reference_(reference) {}
    // An empty registry, named "Class.Registry".
    explicit NullReference(std::string registry) : registry_(std::move(registry)) {}

    const SceneObject* reference() const { return reference_; }
    const std::string& registry() const { return registry_; }
    const char* what() const noexcept override { return "null reference"; }

private:
    const SceneObject* reference_ = nullptr;
    std::string registry_;
};

} // namespace cradle
