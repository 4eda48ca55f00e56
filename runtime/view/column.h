#pragma once

#include "runtime/view/arrangement.h"

namespace cradle {

// Children one under another, each as tall as its content; those with a fill
// height share what the others leave.
const Arrangement& column_arrangement();

} // namespace cradle
