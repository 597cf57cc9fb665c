#pragma once
// The 640x350 16-colour screen: a clipping viewport with a movable origin,
// pixels, lines, boxes, captured images, the palette and direct access to the
// four bit planes. Coordinates are doubles relative to the viewport origin,
// rounded half to even.

#include "platform/image.h"
#include "program/program.h"

#include <cstdint>

namespace velmora {

enum class PutMode { exclusiveOr, replace };

// Graphics mode, also after a round trip through text mode: the screen
// cleared, whole-screen clipping, the text position at the top left and the
// text colour 7. The palette keeps its entries.
void setGraphicsMode();

// Clipping off: the whole screen, origin at (0,0).
void setViewportWhole();
// Clipping to screen pixels (x1,y1)-(x2,y2); (x1,y1) becomes the origin.
void setViewport(int x1, int y1, int x2, int y2);
void clearViewport();

void drawPixel(double x, double y, int colour);
int readPixel(double x, double y); // -1 outside the viewport
void drawLine(double x1, double y1, double x2, double y2, int colour);
void drawBox(double x1, double y1, double x2, double y2, int colour);

// Capture a rectangle into img, reusing its storage. Refused (false, image
// unchanged) unless the rectangle lies wholly inside the viewport.
bool captureImage(double x1, double y1, double x2, double y2, Image& img);
// Put img with its top-left corner at (x,y). Refused (false, nothing drawn)
// unless the image fits wholly inside the viewport.
bool putImage(double x, double y, const Image& img, PutMode mode);
// The screen pixel a one-pixel image put at (x,y) lands on; false where the
// put is refused.
bool onePixelPutAt(double x, double y, int& sx, int& sy);

// Palette entry 0..15 to a 6-bit rgbRGB value.
void setPalette(int entry, int value);
// The palette entry as 8-bit red, green and blue.
void paletteRgb(int entry, uint8_t& red, uint8_t& green, uint8_t& blue);

// Bit plane k (0..3): byte at offset row*80 + x/8 holds bit k of eight pixels,
// the leftmost in bit 7.
uint8_t readPlaneByte(int plane, int offset);
void writePlaneByte(int plane, int offset, uint8_t bits);

// Direct screen access (0 <= x < 640, 0 <= y < 350) for the hosts, the text
// layer and tests; writers call markScreenChanged.
inline uint8_t& screenPixel(int x, int y) {
    return g.platform.screen.pixels[static_cast<size_t>(y * screenWidth + x)];
}
inline void markScreenChanged() {
    ++g.platform.screen.changeCount;
}

} // namespace velmora
