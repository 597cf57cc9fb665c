#pragma once
// Which item of the global data area each of the 127 lines of a network file
// holds, and the file as a save writes it. The file holds the data of every
// layer (the network, the start point as it was given, the calculator), so
// its list of items is kept here, above them all.

#include "output/network_file_layout.h"

#include <optional>
#include <string>

namespace velmora {

// Line n (1-based) at index n - 1. Line 1 is the signature, which a load
// compares and never assigns.
NetworkFileLayout networkFileLayout();

// The file a save writes (networkFileTextOf). A measured start point is
// written as the fixed point it is at f0 (start mode 0, with its |r| and
// phi), so that the file means that point to any reader, and with the number
// of its measurement file in the link item; any other start of mode 0 writes
// 0 there. Nothing when a number item is no finite number.
std::optional<std::string> networkFileText();

} // namespace velmora
