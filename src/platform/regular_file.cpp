#include "platform/regular_file.h"

#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace velmora {

std::FILE* openRegularFile(const std::string& name) {
    // Without O_NONBLOCK, opening a named pipe waits until a writer opens it.
    const int fd = ::open(name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return nullptr;
    struct stat status {};
    const bool regular = ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode);
    // Reads of a regular file never wait anyway; the flag goes so that the
    // stream behaves as one opened by fopen.
    const int flags = regular ? ::fcntl(fd, F_GETFL) : -1;
    std::FILE* file = nullptr;
    if (flags >= 0 && ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) == 0) file = ::fdopen(fd, "rb");
    if (file == nullptr) ::close(fd);
    return file;
}

std::string unreadableFileReason(const std::string& name) {
    std::error_code ec;
    const auto status = std::filesystem::status(name, ec);
    if (!std::filesystem::exists(status)) return "no such file";
    if (!std::filesystem::is_regular_file(status)) return "not a regular file";
    return "cannot be read";
}

} // namespace velmora
