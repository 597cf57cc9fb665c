#pragma once
// Test support: a file the program wrote, taken apart into its lines.

#include <cstddef>
#include <string>
#include <vector>

namespace velmora::test {

// The lines of a file with CR LF line ends, without them; text after the
// last CR LF is a last line.
inline std::vector<std::string> linesOf(const std::string& file) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end; (end = file.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(file.substr(start, end - start));
    if (start < file.size()) lines.push_back(file.substr(start));
    return lines;
}

} // namespace velmora::test
