#include "platform/output_path.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <system_error>
#include <unistd.h>

namespace velmora {

namespace {

namespace fs = std::filesystem;

// Why `folder` takes no file: missing, or a plain file where a folder must be
// (the folder itself or one of the folders it lies in).
std::string missingFolderProblem(const fs::path& folder) {
    std::error_code ec;
    for (fs::path part = folder; !part.empty(); part = part.parent_path()) {
        if (fs::exists(part, ec)) {
            if (fs::is_directory(part, ec)) break;
            return "'" + part.string() + "' is not a folder";
        }
        if (part == part.parent_path()) break;
    }
    return "the folder '" + folder.string() + "' does not exist";
}

} // namespace

std::string folderPathProblem(const std::string& path) {
    if (path.empty()) return "no file name";
    std::error_code ec;
    if (fs::is_directory(path, ec)) return "it is a folder";
    const fs::path parent = fs::path(path).parent_path();
    const fs::path folder = parent.empty() ? fs::path(".") : parent;
    if (!fs::is_directory(folder, ec)) return missingFolderProblem(folder);
    // A file made and removed again tells what the permissions, a read-only
    // disk and the rest together allow.
    std::string probe = (folder / ".velmora-probe-XXXXXX").string();
    const int fd = mkostemp(probe.data(), O_CLOEXEC);
    if (fd < 0)
        return "the folder '" + folder.string() + "' cannot be written (" + std::strerror(errno) +
               ")";
    close(fd);
    unlink(probe.c_str());
    return "";
}

std::string outputPathProblem(const std::string& path) {
    std::error_code ec;
    if (path.empty() || !fs::exists(path, ec)) return folderPathProblem(path);
    if (fs::is_directory(path, ec)) return "it is a folder";
    // Not blocking: a pipe that nobody reads is refused rather than waited for.
    const int fd = open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return std::string("it cannot be written (") + std::strerror(errno) + ")";
    close(fd);
    return "";
}

} // namespace velmora
