#pragma once

#include "runtime/component_catalog.h"

namespace cradle {

// Every component type the app's screens may use.
const ComponentCatalog& app_components();

} // namespace cradle
