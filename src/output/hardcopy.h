#pragma once
// The printer hardcopy of the screen (W).

namespace velmora {

void printScreen();

} // namespace velmora
