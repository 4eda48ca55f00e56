#pragma once

#include "runtime/view/arrangement.h"

namespace cradle {

// Children in equal cells, `columns` to a row, each row as tall as its
// tallest child; every child fills its cell.
const Arrangement& grid_arrangement();

} // namespace cradle
