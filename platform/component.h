#pragma once

#include "platform/platform.h"
#include "platform/scene_object.h"

namespace cradle {

// Base of every component. The runtime creates a component, attaches it to
// its element and its platform, and calls the start-up, per-frame step and
// operations that the component's registration table names.
class Component {
public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component();

    void attach(Platform& platform, SceneObject element) {
        platform_ = &platform;
        element_ = element;
    }

    // The element this component is attached to.
    const SceneObject& element() const { return element_; }

protected:
    Platform& platform() const { return *platform_; }

private:
    Platform* platform_ = nullptr;
    SceneObject element_;
};

} // namespace cradle
