// The dot-matrix hardcopy: ESC/P quadruple-density bit image, one band of
// eight screen rows at a time, each screen column sent three times, so that
// the 640 columns fill eight inches at 240 dots per inch.

#include "output/hardcopy.h"

#include "output/element_listing.h"
#include "platform/printer.h"
#include "platform/screen.h"
#include "ui/screen_layout.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace velmora {

namespace {

constexpr int bandHeight = 8;
constexpr int bandCount = 44; // the last band holds rows 344..351; 350 and 351 read blank
constexpr int dotsPerColumn = 3;

using ColumnBuffer = std::array<uint8_t, screenWidth>;

// The line printer's setup: one line feed per line end, and the line
// spacing in 216ths of an inch.
void setLineSpacing(char spacing) {
    printerPrintText("\x1bw\x01");
    printerLineEnd();
    const char command[] = {'\x1b', '3', spacing};
    printerPrintText(std::string_view(command, sizeof command));
}

// Bit 7 for the band's top row down to bit 0 for its bottom row; rows
// below the screen read as -1 and stay blank.
void readBand(int top, ColumnBuffer& columns) {
    for (int x = 0; x < screenWidth; ++x) {
        uint8_t byte = 0;
        for (int b = 0; b < bandHeight; ++b)
            if (readPixel(x, top + b) > 0) byte = static_cast<uint8_t>(byte | (0x80 >> b));
        columns[static_cast<size_t>(x)] = byte;
    }
}

// ESC Z with 1920 columns (128 + 7 * 256), the columns, line feed and
// carriage return, all through the single-byte channel.
void sendBand(const ColumnBuffer& columns) {
    constexpr std::array<uint8_t, 4> bitImage{27, 90, 128, 7};
    for (const uint8_t byte : bitImage) printerSendByte(byte);
    for (const uint8_t column : columns)
        for (int i = 0; i < dotsPerColumn; ++i) printerSendByte(column);
    printerSendByte(10);
    printerSendByte(13);
}

} // namespace

void printScreenEpson() {
    printElementListing();
    setViewportWhole();
    setLineSpacing(24); // 24/216 inch: the 8-dot bands touch
    ColumnBuffer columns{};
    for (int band = 0; band < bandCount; ++band) {
        readBand(band * bandHeight, columns);
        sendBand(columns);
    }
    printerPrintText("\x0c");
    setLineSpacing(36); // back to 1/6 inch
    setChartViewport();
}

} // namespace velmora
