#pragma once

#include "runtime/component_catalog.h"
#include "runtime/load/content_folder.h"
#include "runtime/load/diagnostics.h"
#include "runtime/load/draft_scene.h"
#include "runtime/load/yaml_reader.h"

namespace cradle {

// Reads the scene file's tree into a draft: the shape of every element and
// component, their ids, their styles (pictures checked against `folder`),
// and the names they give each other, left for the bind step. Problems go
// to `diagnostics`; reading goes on past each.
DraftScene parse_scene(const YamlNode& root, const ComponentCatalog& catalog,
                       const ContentFolder& folder, Diagnostics& diagnostics);

} // namespace cradle
