#pragma once
// The lines of a network file: a line is a number or a text item of the
// global data area, and the whole file is written from them. Which item each
// of the 127 lines holds is the shell's (shell/network_file_lines.h), since
// the file holds the data of layers above this one too.

#include <array>
#include <cstddef>
#include <optional>
#include <string>

namespace velmora {

// One line: a number or a text of the global data area.
struct NetworkFileLine {
    double* number = nullptr;    // set for a number line
    std::string* text = nullptr; // set for a text line
    bool exact = false;          // a number written with the digits that read it back exactly
};

inline constexpr size_t networkFileLineCount = 127;
using NetworkFileLayout = std::array<NetworkFileLine, networkFileLineCount>;

// Every line's item followed by CR LF; a number as its number text (an
// exact line as its exact number text) and one blank, a text as an item that reads back as it
// (textItem). Nothing when a number item is no finite number: its number text would read back as
// another value.
std::optional<std::string> networkFileTextOf(const NetworkFileLayout& lines);

// The link item: the spare field 3 of element row 0 (line 65), which no
// element uses. In a file of start mode 0, a file number there names the
// measurement (data path, number, ".s1p") the start point follows.
double& measurementLinkItem();

} // namespace velmora
