#pragma once
// The printer hardcopy of the screen (W): the element listing as text, then
// a black-and-white picture of the screen (every pixel that is not colour 0
// black) for a dot-matrix or a laser printer.

#include <cstdint>

namespace velmora {

// The W command: asks for the printer (and the laser picture's size) in the
// prompt area, puts the prompt area back and prints. The chart viewport is
// in force on return.
void printScreen();
// ESC/P: 44 bands of 8 dots, each screen column printed as three columns.
void printScreenEpson();
// PCL raster: the whole screen at 300 dpi (bigPicture 0) or the chart and
// its frame at 150 dpi (bigPicture 1).
void printScreenLaser(int16_t bigPicture);

} // namespace velmora
