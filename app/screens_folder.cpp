#include "app/screens_folder.h"

#include "runtime/load/screen_loader.h"

namespace cradle {

namespace fs = std::filesystem;

std::optional<fs::path> screens_beside(const fs::path& program, std::string& error) {
    const fs::path dir = program.parent_path();
    const fs::path candidates[] = {dir / "screens",
                                   dir.parent_path() / "share" / "cradle" / "screens"};
    for (const fs::path& candidate : candidates) {
        std::error_code ec;
        if (fs::is_regular_file(candidate / scene_file_name, ec)) return candidate;
    }
    error = "no screens beside the program: neither " + candidates[0].string() + " nor " +
            candidates[1].string() + " holds " + scene_file_name +
            "; install cradle with its screens, or give --screens DIR";
    return std::nullopt;
}

std::optional<fs::path> shipped_screens_folder(std::string& error) {
#if defined(__EMSCRIPTEN__)
    static_cast<void>(error);
    return fs::path("/screens");
#elif defined(__ANDROID__)
    static_cast<void>(error);
    return fs::path();
#else
    std::error_code ec;
    const fs::path program = fs::read_symlink("/proc/self/exe", ec);
    if (ec) {
        error = "cannot tell where this program is (/proc/self/exe: " + ec.message() +
                "), so not where its screens are; give --screens DIR";
        return std::nullopt;
    }
    return screens_beside(program, error);
#endif
}

} // namespace cradle
