#pragma once
// Start-up checks of the paths the program writes only later (dumps, traces,
// reports), so that nothing is lost at the end of a run to a path that
// cannot be written. Each gives an empty text when the path will do, and
// otherwise why not; nothing on the disk changes.

#include <string>

namespace velmora {

// A new file can be made in the folder of `path`: the folder exists (no
// part of it is a plain file) and takes new files.
std::string folderPathProblem(const std::string& path);

// `path` can be written: an existing file (or device) opens for writing
// without waiting, or else a new one can be made in its folder.
std::string outputPathProblem(const std::string& path);

} // namespace velmora
