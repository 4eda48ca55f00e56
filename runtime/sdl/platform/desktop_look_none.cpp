#include "runtime/sdl/platform/desktop_look.h"

namespace cradle {

// This build reads no desktop settings.
Reading::SystemLook desktop_look() { return {}; }

} // namespace cradle
