#pragma once

#include "runtime/layout/arrangement.h"

namespace cradle {

// Children side by side: fixed and content widths theirs, fill widths an equal
// share of the rest.
const Arrangement& row_arrangement();

} // namespace cradle
