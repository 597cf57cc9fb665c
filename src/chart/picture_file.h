#pragma once
// The three chart diagrams: the picture file kvx.pic loaded into the overlay
// store, and the toggle that puts one diagram on or off the screen.

#include <cstdint>

namespace velmora {

// Reads kvx.pic (the current folder first, then the program's folder, then
// ../share/velmora beside it) into the overlay store. A missing or damaged
// file leaves the store as it was (a short one fills what it holds) and is
// named in one line on the standard error stream.
void loadPictureFile();

// Toggles every pixel of overlay k (0..2) in bit plane k of the screen.
void toggleOverlay(int16_t k);

} // namespace velmora
