#pragma once
// The lines of a network file: which item of the global data area each of
// the 127 lines holds, and the whole file as it is written.

#include <array>
#include <cstddef>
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
// blank, a text as it stands.
std::string networkFileText();

} // namespace velmora
