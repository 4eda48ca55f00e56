#pragma once

#include <ostream>

#include "runtime/scene/scene_description.h"

namespace cradle {

// Writes the loaded scene: elements, components with their references and
// values, then every control's bindings, each in document order.
void print_bindings(const SceneDescription& scene, std::ostream& out);

} // namespace cradle
