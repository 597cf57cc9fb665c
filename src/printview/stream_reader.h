#pragma once
// Reads a captured printer stream, to a bound: a capture of many prints is
// a few megabytes. Only a regular file is a capture: a named pipe or a
// device is refused without waiting, like a file that cannot be opened.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace velmora::printview {

inline constexpr size_t streamByteLimit = size_t{32} << 20; // 32 MiB

enum class ReadStatus : uint8_t { read, cannotOpen, tooLong };

ReadStatus readStream(const std::string& path, std::vector<uint8_t>& bytes);

} // namespace velmora::printview
