#pragma once

#include "runtime/load/content_folder.h"
#include "runtime/load/diagnostics.h"
#include "runtime/load/draft_scene.h"

namespace cradle {

// Reads the content file of every element the draft asks for: the path kept
// inside `folder`, the bytes read through its FileSource, the Markdown read
// into the element's document, several pages side by side. A page's
// problems are placed where the scene file names the page.
void read_pages(DraftScene& draft, const ContentFolder& folder, Diagnostics& diagnostics);

} // namespace cradle
