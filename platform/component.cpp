#include "platform/component.h"

#include "platform/registry.h"

namespace cradle {

// A registry never outlives what it names: whoever goes takes itself out.
Component::~Component() { RegistryBase::forget(this); }

} // namespace cradle
