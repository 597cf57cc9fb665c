/*
 * Loads a regular file into memory block by block, up to a byte limit.
 */
#include "printview/stream_reader.h"

#include "platform/regular_file.h"

#include <array>
#include <cstdio>

namespace velmora::printview {

ReadStatus readStream(const std::string& path, std::vector<uint8_t>& bytes) {
    bytes.clear();
    std::FILE* f = openRegularFile(path);
    if (f == nullptr) return ReadStatus::cannotOpen;
    std::array<uint8_t, 65536> block{};
    ReadStatus status = ReadStatus::read;
    for (;;) {
        const size_t n = std::fread(block.data(), 1, block.size(), f);
        bytes.insert(bytes.end(), block.begin(), block.begin() + static_cast<ptrdiff_t>(n));
        // Tested after the append, so a file of exactly 33554432 bytes is still accepted.
        if (bytes.size() > streamByteLimit) {
            status = ReadStatus::tooLong;
            break;
        }
        // A short block means end of file or a read error; ferror tells them apart.
        if (n < block.size()) {
            if (std::ferror(f)) status = ReadStatus::cannotOpen;
            break;
        }
    }
    std::fclose(f);
    // A caller never gets part of a stream.
    if (status != ReadStatus::read) bytes.clear();
    return status;
}

} // namespace velmora::printview
