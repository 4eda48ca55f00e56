#include "runtime/sdl/platform/desktop_reader.h"

namespace cradle {

// This build has no screen reader bridge of its own.
std::unique_ptr<DesktopReader> make_desktop_reader() { return nullptr; }

} // namespace cradle
