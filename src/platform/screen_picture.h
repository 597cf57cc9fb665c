#pragma once
// The screen as the window shows it, in true colours: the colour numbers
// through the palette in force, enlarged by whole pixels and then smoothed to
// the 4:3 shape of the display the program was made for. The window host
// draws the screen this way and both hosts save F12's pictures made here, so
// a picture is the same whichever host made it.

#include <cstdint>
#include <vector>

namespace velmora {

// The sharp enlargement never goes beyond this many times the screen.
inline constexpr int maxEnlargement = 8;

// The whole-pixel enlargement of screenSize pixels that covers shownSize:
// smoothing that down blends only the edges of the screen's pixels.
int sharpEnlargement(int shownSize, int screenSize);

// Saved pictures are twice the screen's width, so every column of the screen
// is two whole columns of the picture, and 4:3.
inline constexpr int savedPictureWidth = 1280;
inline constexpr int savedPictureHeight = 960;

struct RgbPicture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgb; // red, green, blue of each pixel, rows top to bottom
};

// The screen as a width x height picture (both at least 1), reusing the
// picture's storage.
void makeScreenPicture(int width, int height, RgbPicture& picture);

} // namespace velmora
