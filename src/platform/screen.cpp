// The screen: viewport, pixels, lines, boxes, images, palette and planes.
//
//   viewport ........ setViewportWhole, setViewport, clearViewport
//   coordinates ..... toScreen (half-to-even rounding, origin offset)
//   drawing ......... drawPixel, readPixel, drawLine, drawBox
//   images .......... captureImage, putImage
//   mode, palette ... setGraphicsMode, setPalette, paletteRgb
//   planes .......... readPlaneByte, writePlaneByte

#include "platform/screen.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace velmora {

namespace {

// Coordinates far outside the screen are refused before any conversion to an
// integer, so that no value a computation produces can overflow one.
constexpr double coordinateLimit = 1.0e6;

ScreenState& screen() {
    return g.platform.screen;
}

// To the nearest whole number, halves to even: adding and taking away 1.5·2^52
// leaves no fraction bits, and the addition rounds as the hardware does, to
// nearest even. Exact for |v| < 2^51; much cheaper than nearbyint, which
// saves and restores the floating-point state on every call.
double roundHalfEven(double v) {
    constexpr double shift = 6755399441055744.0; // 1.5 * 2^52
    const double shifted = v + shift;
    return shifted - shift;
}

// A viewport coordinate to a screen pixel: rounded half to even, then offset
// by the origin. False for values that cannot be a pixel.
bool toScreen(double x, double y, int& sx, int& sy) {
    if (!(std::fabs(x) < coordinateLimit) || !(std::fabs(y) < coordinateLimit)) return false;
    sx = static_cast<int>(roundHalfEven(x)) + screen().viewX1;
    sy = static_cast<int>(roundHalfEven(y)) + screen().viewY1;
    return true;
}

bool insideViewport(int sx, int sy) {
    const ScreenState& s = screen();
    return sx >= s.viewX1 && sx <= s.viewX2 && sy >= s.viewY1 && sy <= s.viewY2;
}

void plotClipped(int sx, int sy, uint8_t colour) {
    if (insideViewport(sx, sy)) screenPixel(sx, sy) = colour;
}

// The one-pixel images of the arcs and marks, put thousands of times per
// evaluation.
bool putOnePixel(int sx, int sy, uint8_t colour, PutMode mode) {
    if (!insideViewport(sx, sy)) return false;
    uint8_t& p = screenPixel(sx, sy);
    p = mode == PutMode::exclusiveOr ? static_cast<uint8_t>(p ^ colour) : colour;
    markScreenChanged();
    return true;
}

uint8_t colourIndex(int colour) {
    return static_cast<uint8_t>(colour & 15);
}

} // namespace

void setGraphicsMode() {
    ScreenState& s = screen();
    std::fill(s.pixels.begin(), s.pixels.end(), uint8_t{0});
    setViewportWhole();
    g.platform.text = TextState{};
    markScreenChanged();
}

void setViewportWhole() {
    setViewport(0, 0, screenWidth - 1, screenHeight - 1);
}

void setViewport(int x1, int y1, int x2, int y2) {
    ScreenState& s = screen();
    s.viewX1 = static_cast<int16_t>(std::clamp(std::min(x1, x2), 0, screenWidth - 1));
    s.viewY1 = static_cast<int16_t>(std::clamp(std::min(y1, y2), 0, screenHeight - 1));
    s.viewX2 = static_cast<int16_t>(std::clamp(std::max(x1, x2), 0, screenWidth - 1));
    s.viewY2 = static_cast<int16_t>(std::clamp(std::max(y1, y2), 0, screenHeight - 1));
}

void clearViewport() {
    const ScreenState& s = screen();
    for (int y = s.viewY1; y <= s.viewY2; ++y)
        std::fill_n(&screenPixel(s.viewX1, y), s.viewX2 - s.viewX1 + 1, uint8_t{0});
    markScreenChanged();
}

void drawPixel(double x, double y, int colour) {
    int sx = 0, sy = 0;
    if (!toScreen(x, y, sx, sy)) return;
    plotClipped(sx, sy, colourIndex(colour));
    markScreenChanged();
}

int readPixel(double x, double y) {
    int sx = 0, sy = 0;
    if (!toScreen(x, y, sx, sy) || !insideViewport(sx, sy)) return -1;
    return screenPixel(sx, sy);
}

void drawLine(double x1, double y1, double x2, double y2, int colour) {
    int ax = 0, ay = 0, bx = 0, by = 0;
    if (!toScreen(x1, y1, ax, ay) || !toScreen(x2, y2, bx, by)) return;
    // Bresenham over the whole line, clipped pixel by pixel; the coordinate
    // limit keeps the walk short enough.
    const uint8_t c = colourIndex(colour);
    const int dx = std::abs(bx - ax), sx = ax < bx ? 1 : -1;
    const int dy = -std::abs(by - ay), sy = ay < by ? 1 : -1;
    int err = dx + dy;
    for (;;) {
        plotClipped(ax, ay, c);
        if (ax == bx && ay == by) break;
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            ax += sx;
        }
        if (e2 <= dx) {
            err += dx;
            ay += sy;
        }
    }
    markScreenChanged();
}

void drawBox(double x1, double y1, double x2, double y2, int colour) {
    drawLine(x1, y1, x2, y1, colour);
    drawLine(x2, y1, x2, y2, colour);
    drawLine(x2, y2, x1, y2, colour);
    drawLine(x1, y2, x1, y1, colour);
}

bool captureImage(double x1, double y1, double x2, double y2, Image& img) {
    int ax = 0, ay = 0, bx = 0, by = 0;
    if (!toScreen(x1, y1, ax, ay) || !toScreen(x2, y2, bx, by)) return false;
    if (ax > bx) std::swap(ax, bx);
    if (ay > by) std::swap(ay, by);
    if (!insideViewport(ax, ay) || !insideViewport(bx, by)) return false;
    img.width = static_cast<int16_t>(bx - ax + 1);
    img.height = static_cast<int16_t>(by - ay + 1);
    img.pixels.resize(static_cast<size_t>(img.width) * static_cast<size_t>(img.height));
    auto out = img.pixels.begin();
    for (int y = ay; y <= by; ++y) out = std::copy_n(&screenPixel(ax, y), img.width, out);
    return true;
}

bool putImage(double x, double y, const Image& img, PutMode mode) {
    int ax = 0, ay = 0;
    if (img.width <= 0 || img.height <= 0 || !toScreen(x, y, ax, ay)) return false;
    if (img.width == 1 && img.height == 1) return putOnePixel(ax, ay, img.pixels[0], mode);
    const int bx = ax + img.width - 1, by = ay + img.height - 1;
    if (!insideViewport(ax, ay) || !insideViewport(bx, by)) return false;
    auto in = img.pixels.begin();
    for (int y2 = ay; y2 <= by; ++y2) {
        uint8_t* row = &screenPixel(ax, y2);
        for (int i = 0; i < img.width; ++i, ++in)
            row[i] = mode == PutMode::exclusiveOr ? static_cast<uint8_t>(row[i] ^ *in) : *in;
    }
    markScreenChanged();
    return true;
}

bool onePixelPutAt(double x, double y, int& sx, int& sy) {
    return toScreen(x, y, sx, sy) && insideViewport(sx, sy);
}

void setPalette(int entry, int value) {
    if (entry < 0 || entry > 15) return;
    screen().palette[static_cast<size_t>(entry)] = static_cast<uint8_t>(value & 63);
    markScreenChanged();
}

void paletteRgb(int entry, uint8_t& red, uint8_t& green, uint8_t& blue) {
    const int v = screen().palette[static_cast<size_t>(entry & 15)];
    // Each channel has a high bit worth two thirds and a low bit worth one.
    auto channel = [v](int highBit, int lowBit) {
        return static_cast<uint8_t>(((v >> highBit) & 1) * 170 + ((v >> lowBit) & 1) * 85);
    };
    red = channel(2, 5);
    green = channel(1, 4);
    blue = channel(0, 3);
}

uint8_t readPlaneByte(int plane, int offset) {
    if (plane < 0 || plane > 3 || offset < 0 || offset >= screenWidth / 8 * screenHeight) return 0;
    const uint8_t* p = &g.platform.screen.pixels[static_cast<size_t>(offset) * 8];
    uint8_t bits = 0;
    for (int i = 0; i < 8; ++i) bits = static_cast<uint8_t>(bits << 1 | ((p[i] >> plane) & 1));
    return bits;
}

void writePlaneByte(int plane, int offset, uint8_t bits) {
    if (plane < 0 || plane > 3 || offset < 0 || offset >= screenWidth / 8 * screenHeight) return;
    uint8_t* p = &g.platform.screen.pixels[static_cast<size_t>(offset) * 8];
    const auto mask = static_cast<uint8_t>(1 << plane);
    for (int i = 0; i < 8; ++i) {
        const bool on = (bits >> (7 - i)) & 1;
        p[i] = static_cast<uint8_t>(on ? (p[i] | mask) : (p[i] & ~mask));
    }
    markScreenChanged();
}

} // namespace velmora
