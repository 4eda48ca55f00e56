#pragma once

#include "runtime/screen/screen.h"
#include "runtime/semantics/semantic_node.h"

namespace cradle {

// The screen as a screen reader is told it, from its last layout: what is
// shown and not covered, in reading order. Under a dialog (the quit
// question, an interstitial the app draws) only the dialog is left. Not
// const: whether a control is reached is asked as Tab asks it, by
// scrolling it into view for a moment.
SemanticsTree describe_screen(Screen& screen);

} // namespace cradle
