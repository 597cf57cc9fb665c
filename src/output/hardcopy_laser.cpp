// The laser hardcopy: PCL raster graphics, one screen row after another,
// each pixel two dots wide and each row repeated 2 to 4 times (about 2.64
// on average) so that the picture keeps the screen's proportions. While the
// rows go out, a red line grows down the chart frame's right edge.

#include "output/hardcopy.h"

#include "output/element_listing.h"
#include "platform/printer.h"
#include "platform/screen.h"
#include "program/program.h"
#include "ui/screen_layout.h"

#include <array>
#include <cstdint>

namespace velmora {

namespace {

constexpr int frameEdgeX = 471;
constexpr int progressColour = 12;
constexpr int frameColour = 14;
constexpr int pixelsPerByte = 4;

constexpr int wholeRowBytes = screenWidth / pixelsPerByte; // 160

int rowBytes(int16_t bigPicture) {
    return bigPicture == 1 ? 118 : wholeRowBytes; // the chart and its frame, or the whole width
}

void sendCommand(const char* command) {
    printerDeviceWrite("\x1b");
    printerDeviceWrite(command);
}

void startRaster(int16_t bigPicture) {
    printerDeviceOpen();
    sendCommand("*t300R");
    if (bigPicture == 1) sendCommand("*t150R"); // the later resolution holds
    sendCommand("&a1C");
    sendCommand("&k1H");
    sendCommand("*r1A");
}

int repeatCount(int y) {
    return 2 + (y % 2 == 0 ? 1 : 0) + (y % 7 == 0 ? 1 : 0);
}

// Four pixels, the leftmost in the two highest bits: every pixel is two dots.
uint8_t rasterByte(int j, int y) {
    int byte = 0;
    for (int k = 0; k < pixelsPerByte; ++k) {
        if (readPixel(pixelsPerByte * j + 3 - k, y) == 0) continue;
        const auto weight = static_cast<size_t>(2 * k);
        byte += g.output.bitWeights[weight] + g.output.bitWeights[weight + 1];
    }
    return static_cast<uint8_t>(byte);
}

// The row's bytes are read from the screen once and sent as often as the
// row is repeated.
void sendRasterRows(int y, int16_t bigPicture) {
    const int n = rowBytes(bigPicture);
    const char* transfer = bigPicture == 1 ? "*b118W" : "*b160W";
    std::array<uint8_t, wholeRowBytes> row{};
    for (int j = 0; j < n; ++j) row[static_cast<size_t>(j)] = rasterByte(j, y);
    for (int r = repeatCount(y); r > 0; --r) {
        sendCommand(transfer);
        for (int j = 0; j < n; ++j) printerSendByte(row[static_cast<size_t>(j)]);
    }
}

} // namespace

void printScreenLaser(int16_t bigPicture) {
    printElementListing();
    setViewportWhole();
    startRaster(bigPicture);
    for (int y = 0; y < screenHeight; ++y) {
        drawPixel(frameEdgeX, y, progressColour);
        sendRasterRows(y, bigPicture);
    }
    sendCommand("*rB");
    printerDeviceClose();
    printerPrintText("\x1b"
                     "E"); // reset, which ejects the page
    drawLine(frameEdgeX, 0, frameEdgeX, screenHeight - 1, frameColour);
    setChartViewport();
}

} // namespace velmora
