#include "runtime/sdl/platform/desktop_reader.h"

#include <cstdlib>

#include "runtime/sdl/platform/atk_reader.h"

namespace cradle {

// A reader on Linux is reached through the session's bus; without one (a
// headless run, CI) nothing is started and the window stays as it was.
std::unique_ptr<DesktopReader> make_desktop_reader() {
    const char* bus = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    if (bus == nullptr || *bus == '\0') return nullptr;
    return std::make_unique<AtspiReader>();
}

} // namespace cradle
