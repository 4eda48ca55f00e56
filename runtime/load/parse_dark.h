#pragma once

#include "runtime/load/parse_step.h"

namespace cradle {

// The scene file's `dark` section: each light colour the scene uses, with
// the one the dark theme draws in its place, "#rrggbb" both.
class DarkParse : ParseStep {
public:
    explicit DarkParse(ParseContext& context) : ParseStep(context) {}

    // Reads the pairs; a colour that is not "#rrggbb" is a problem where it
    // is written, as is one given twice.
    void read_dark(const YamlEntry& section);
    // Once every element is read: each colour an element is drawn in, and
    // the page's and the default text's, has a dark one. Each one missing
    // is reported once, at the section's key, with an element that uses it.
    void check_complete(const YamlEntry& section);
};

} // namespace cradle
