#pragma once
// Input files are opened only when they are regular files: a named pipe
// would make the open wait for a writer, and a device or a folder is no file
// of the program's. The open itself never waits.

#include <cstdio>
#include <string>

namespace velmora {

// `name` opened for reading in binary mode, or nullptr when it cannot be
// opened or is not a regular file.
std::FILE* openRegularFile(const std::string& name);

// Why openRegularFile gives nothing for `name`: "no such file", "not a
// regular file" or "cannot be read".
std::string unreadableFileReason(const std::string& name);

} // namespace velmora
