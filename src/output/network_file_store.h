#pragma once
// Replacing a file so that it is never left half written.

#include <optional>
#include <string>
#include <string_view>

namespace velmora {

// Writes bytes to a new file in the folder of `name` and renames it over
// `name` only once every byte is written and on the disk. False when any step
// fails; the file of that name is then exactly as it was (or still absent).
// A name that is a link is followed: the file it leads to is replaced, and
// the link stays. Only a regular file is replaced: a name that is (or leads
// to) a named pipe, a device or a folder fails at once, and stays as it is.
bool replaceFileSafely(const std::string& name, std::string_view bytes);

// The same for bytes that come in pieces: the new file is made at once,
// takes the pieces in order and is renamed over `name` by commit. A
// replacement never committed (or whose commit fails) removes its new file
// and leaves the old one as it was.
class FileReplacement {
  public:
    explicit FileReplacement(const std::string& name);
    ~FileReplacement();
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;

    // False once any step so far failed (then nothing more is written).
    bool write(std::string_view bytes);
    // Every byte on the disk, then the rename; false when a step failed.
    bool commit();

  private:
    void abandon();

    std::string file_;      // the file replaced (where a link leads)
    std::string temporary_; // the new file beside it
    int fd_ = -1;
    bool failed_ = false;
};

// For a file's own name (without its folder) of the kind a replacement
// gives its new file (the replaced file's name, a dot and the six letters
// or digits mkstemp puts in), the name of the file it was to replace;
// nothing for any other name.
std::optional<std::string_view> replacedFileOf(std::string_view temporaryName);

} // namespace velmora
