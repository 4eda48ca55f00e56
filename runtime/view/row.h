#pragma once

#include "runtime/view/arrangement.h"

namespace cradle {

// Children side by side: fixed and content widths theirs, fill widths an equal
// share of the rest.
const Arrangement& row_arrangement();

} // namespace cradle
