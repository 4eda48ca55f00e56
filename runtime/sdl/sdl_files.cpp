#include "runtime/sdl/sdl_files.h"

#include <SDL.h>

#include <cerrno>
#include <system_error>

#include "runtime/io/bounded_file.h"

namespace cradle {

namespace {

std::string system_reason(int error) {
    return "cannot be read: " + std::generic_category().message(error);
}

} // namespace

const FileSource& sdl_files() {
    static const SdlFiles files;
    return files;
}

FileRead SdlFiles::read(const std::filesystem::path& path, std::size_t max_bytes, std::string& out,
                        std::string& error) const {
    out.clear();
    int system_error = 0;
    if (find_regular_file(path, error, system_error) == FileRead::failed) {
        // Only a name the file system does not have may still be inside
        // the package; one it has but cannot follow, or that is not a
        // plain file, is refused as it is.
        if (system_error != ENOENT || path.is_absolute()) return FileRead::failed;
    }
    errno = 0;
    SDL_RWops* stream = SDL_RWFromFile(path.c_str(), "rb");
    if (stream == nullptr) {
        // SDL opens files with stdio, which leaves the reason in errno.
        if (errno != 0) {
            error = system_reason(errno);
        } else if (error.empty()) {
            error = std::string("cannot be read: ") + SDL_GetError();
        }
        return FileRead::failed;
    }
    error.clear();
    // The size is only a hint (the file may grow while it is read), so the
    // reading itself stops one byte past the limit.
    const std::size_t want = max_bytes + 1;
    if (const Sint64 hint = SDL_RWsize(stream); hint > 0)
        out.reserve(static_cast<std::uint64_t>(hint) < want ? static_cast<std::size_t>(hint)
                                                            : want);
    char chunk[64 * 1024];
    while (out.size() < want) {
        const std::size_t room = want - out.size();
        SDL_ClearError();
        const std::size_t n =
            SDL_RWread(stream, chunk, 1, room < sizeof chunk ? room : sizeof chunk);
        if (n == 0) {
            // SDL tells an end from a failure only by the error it set.
            const char* why = SDL_GetError();
            if (why != nullptr && *why != '\0') {
                SDL_RWclose(stream);
                out.clear();
                error = std::string("cannot be read: ") + why;
                return FileRead::failed;
            }
            break;
        }
        out.append(chunk, n);
    }
    SDL_RWclose(stream);
    return out.size() > max_bytes ? FileRead::too_large : FileRead::ok;
}

} // namespace cradle
