#pragma once

#include "runtime/view/arrangement.h"

namespace cradle {

// Children over each other, each in the whole box by its anchor and offset.
const Arrangement& overlay_arrangement();

} // namespace cradle
