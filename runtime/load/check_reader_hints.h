#pragma once

#include "runtime/load/diagnostics.h"
#include "runtime/scene/scene_description.h"

namespace cradle {

// What a screen reader will be told holds together, once the whole element
// tree is read: a heading is a text with a level (2 unless given), a region
// or a dialog is a panel, a region has a name, and every control has words
// to be named by (its text, its label, or words inside it). Each problem at
// the element's place.
void check_reader_hints(SceneDescription& scene, Diagnostics& diagnostics);

} // namespace cradle
