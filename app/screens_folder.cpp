#include "app/screens_folder.h"

#include "runtime/load/screen_loader.h"

#ifndef CRADLE_SOURCE_SCREENS
#define CRADLE_SOURCE_SCREENS "screens"
#endif

namespace cradle {

namespace fs = std::filesystem;

fs::path default_screens_folder() {
    std::error_code ec;
    const fs::path program = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        const fs::path dir = program.parent_path();
        for (const fs::path& candidate :
             {dir / "screens", dir.parent_path() / "share" / "cradle" / "screens"}) {
            if (fs::is_regular_file(candidate / scene_file_name, ec)) return candidate;
        }
    }
    return fs::path(CRADLE_SOURCE_SCREENS);
}

} // namespace cradle
