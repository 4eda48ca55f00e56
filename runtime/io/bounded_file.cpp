#include "runtime/io/bounded_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace cradle {

namespace {

const char* kind_of(mode_t mode) {
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISCHR(mode)) return "a character device";
    if (S_ISBLK(mode)) return "a block device";
    if (S_ISSOCK(mode)) return "a socket";
    if (S_ISDIR(mode)) return "a folder";
    return "not a plain file";
}

// Closes the descriptor on every way out.
struct Descriptor {
    int fd;
    ~Descriptor() {
        if (fd >= 0) ::close(fd);
    }
};

std::string system_reason(int error) {
    return "cannot be read: " + std::generic_category().message(error);
}

std::string not_regular(mode_t mode) {
    return std::string("cannot be read: it is ") + kind_of(mode) + ", not a regular file";
}

} // namespace

const FileSource& system_files() {
    static const SystemFiles files;
    return files;
}

FileRead find_regular_file(const std::filesystem::path& path, std::string& error,
                           int& system_error) {
    error.clear();
    system_error = 0;
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        system_error = errno;
        error = system_reason(system_error);
        return FileRead::failed;
    }
    if (!S_ISREG(info.st_mode)) {
        error = not_regular(info.st_mode);
        return FileRead::failed;
    }
    return FileRead::ok;
}

FileRead read_bounded_file(const std::filesystem::path& path, std::size_t max_bytes,
                           std::string& out, std::string& error) {
    out.clear();
    error.clear();
    // Without O_NONBLOCK, opening a FIFO waits for a writer that may never come.
    const Descriptor file{::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY)};
    if (file.fd < 0) {
        error = system_reason(errno);
        return FileRead::failed;
    }
    struct stat info {};
    if (::fstat(file.fd, &info) != 0) {
        error = system_reason(errno);
        return FileRead::failed;
    }
    if (!S_ISREG(info.st_mode)) {
        error = not_regular(info.st_mode);
        return FileRead::failed;
    }
    // The size on disk is only a hint (the file may grow while it is read),
    // so the reading itself stops one byte past the limit.
    const std::size_t want = max_bytes + 1;
    const auto hint = static_cast<std::size_t>(info.st_size > 0 ? info.st_size : 0);
    out.resize(hint < want ? hint : want);
    std::size_t have = 0;
    char chunk[64 * 1024];
    while (have < want) {
        const std::size_t room = want - have;
        const ssize_t n = ::read(file.fd, chunk, room < sizeof chunk ? room : sizeof chunk);
        if (n < 0) {
            if (errno == EINTR) continue;
            error = system_reason(errno);
            out.clear();
            return FileRead::failed;
        }
        if (n == 0) break;
        if (out.size() < have + static_cast<std::size_t>(n))
            out.resize(have + static_cast<std::size_t>(n));
        std::memcpy(out.data() + have, chunk, static_cast<std::size_t>(n));
        have += static_cast<std::size_t>(n);
    }
    out.resize(have);
    return have > max_bytes ? FileRead::too_large : FileRead::ok;
}

} // namespace cradle
