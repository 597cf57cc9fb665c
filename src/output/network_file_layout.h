#pragma once
// The lines of a network file: which item of the global data area each of
// the 127 lines holds, and the whole file as it is written.

#include <array>
#include <cstddef>
#include <optional>
#include <string>

namespace velmora {

// One line: a number or a text of the global data area.
struct NetworkFileLine {
    double* number = nullptr;    // set for a number line
    std::string* text = nullptr; // set for a text line
};

inline constexpr size_t networkFileLineCount = 127;
using NetworkFileLayout = std::array<NetworkFileLine, networkFileLineCount>;

// Line n (1-based) at index n - 1. Line 1 is the signature, which a load
// compares and never assigns.
NetworkFileLayout networkFileLayout();

// Every line's item followed by CR LF; a number as its number text and one
// blank, a text as an item that reads back as it (textItem). A measured start point is written as
// the fixed point it is at f0 (start mode 0, with its |r| and phi), so that the file means that
// point to any reader, and with the number of its measurement file in the link item; any other
// start of mode 0 writes 0 there. Nothing when a number item is no finite
// number: its number text would read back as another value.
std::optional<std::string> networkFileText();

// The link item: the spare field 3 of element row 0 (line 65), which no
// element uses. In a file of start mode 0, a file number there names the
// measurement (data path, number, ".s1p") the start point follows.
double& measurementLinkItem();

} // namespace velmora
