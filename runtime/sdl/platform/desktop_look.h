#pragma once

#include "platform/services.h"

namespace cradle {

// The text size and the dark look the desktop's own settings ask for
// (GNOME's text-scaling-factor and color-scheme, where its schema is
// installed; elsewhere X's Xft.dpi for the text); the defaults where the
// desktop says nothing.
Reading::SystemLook desktop_look();

} // namespace cradle
