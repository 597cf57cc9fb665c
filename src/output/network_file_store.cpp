// Replacing a file safely: a temporary file beside it, written, flushed to
// the disk and closed, then renamed over the old one in one step. A save that
// fails at any point (a missing or read-only folder, a full disk or a file
// size limit, a name that is a folder, a named pipe or a device) leaves the
// old file untouched and removes the temporary one.

#include "output/network_file_store.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace velmora {

namespace {

// The new file's name is the replaced file's and this, its X's made unique.
constexpr std::string_view temporarySuffix = ".XXXXXX";

bool isLetterOrDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// The file a save replaces: where a link leads, or the name itself (also for
// a link that leads nowhere yet, which the new file then replaces).
std::string replacedFile(const std::string& name) {
    struct stat info {};
    if (::lstat(name.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return name;
    char resolved[PATH_MAX];
    if (::realpath(name.c_str(), resolved) == nullptr) return name;
    return resolved;
}

// Only a regular file is replaced, or a name that holds nothing yet: the
// rename would put a plain file in the place of a named pipe, a device or a
// folder instead of writing to it.
bool replaceable(const std::string& file) {
    struct stat info {};
    if (::stat(file.c_str(), &info) == 0) return S_ISREG(info.st_mode);
    return errno == ENOENT;
}

std::string folderOf(const std::string& file) {
    const size_t slash = file.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return file.substr(0, slash);
}

// The new file gets the old one's permissions, or those a newly created file
// would have had.
void takePermissions(int fd, const std::string& file) {
    struct stat info {};
    mode_t mode = 0;
    if (::stat(file.c_str(), &info) == 0 && S_ISREG(info.st_mode)) {
        mode = info.st_mode & 07777;
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    (void)::fchmod(fd, mode);
}

bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

// The rename itself reaches the disk with the folder; where the folder
// cannot be synchronised the file is still complete under its name.
void syncFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    (void)::fsync(fd);
    ::close(fd);
}

} // namespace

FileReplacement::FileReplacement(const std::string& name)
    : file_(replacedFile(name)), temporary_(file_ + std::string(temporarySuffix)) {
    if (!replaceable(file_)) {
        failed_ = true;
        return;
    }
    fd_ = ::mkostemp(temporary_.data(), O_CLOEXEC);
    if (fd_ < 0) {
        failed_ = true;
        return;
    }
    takePermissions(fd_, file_);
}

FileReplacement::~FileReplacement() {
    abandon();
}

void FileReplacement::abandon() {
    if (fd_ < 0) return;
    ::close(fd_);
    fd_ = -1;
    ::unlink(temporary_.c_str());
    failed_ = true;
}

bool FileReplacement::write(std::string_view bytes) {
    if (failed_) return false;
    if (writeAll(fd_, bytes)) return true;
    abandon();
    return false;
}

bool FileReplacement::commit() {
    if (failed_) return false;
    const bool written = ::fsync(fd_) == 0;
    const bool closed = ::close(fd_) == 0;
    fd_ = -1;
    // Looked at again: the name may have become something else meanwhile.
    if (!written || !closed || !replaceable(file_) ||
        std::rename(temporary_.c_str(), file_.c_str()) != 0) {
        ::unlink(temporary_.c_str());
        failed_ = true;
        return false;
    }
    syncFolder(folderOf(file_));
    failed_ = true; // done: nothing more goes into it
    return true;
}

bool replaceFileSafely(const std::string& name, std::string_view bytes) {
    FileReplacement replacement(name);
    return replacement.write(bytes) && replacement.commit();
}

std::optional<std::string_view> replacedFileOf(std::string_view temporaryName) {
    const size_t suffix = temporarySuffix.size();
    if (temporaryName.size() <= suffix) return std::nullopt;
    const std::string_view unique = temporaryName.substr(temporaryName.size() - suffix);
    if (unique[0] != '.') return std::nullopt;
    for (const char c : unique.substr(1))
        if (!isLetterOrDigit(c)) return std::nullopt;
    return temporaryName.substr(0, temporaryName.size() - suffix);
}

} // namespace velmora
