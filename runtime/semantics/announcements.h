#pragma once

#include <string>
#include <vector>

#include "runtime/scene/scene_description.h"
#include "runtime/semantics/semantic_node.h"

namespace cradle {

// What a screen reader should say of its own accord, going from `before`
// to `after`: a dialog that opened (its name), and the new words of a text
// the scene tags `announce` (a search's result count, the week card's
// week), in the order of `after`.
std::vector<std::string> announcements(const SemanticsTree& before, const SemanticsTree& after,
                                       const SceneDescription& scene);

} // namespace cradle
