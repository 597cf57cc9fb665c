// The text grid: position, colour and printing of texts and numbers.

#include "platform/text.h"

#include "platform/font.h"
#include "platform/number_text.h"
#include "platform/screen.h"

#include <algorithm>

namespace velmora {

namespace {

TextState& text() {
    return g.platform.text;
}

void advanceColumn() {
    if (++text().column > textColumns) {
        text().column = 1;
        ++text().row;
    }
}

} // namespace

void locateText(int row, int column) {
    text().row = static_cast<int16_t>(std::clamp(row, 1, textRows));
    text().column = static_cast<int16_t>(std::clamp(column, 1, textColumns));
}

void setTextColour(int colour) {
    text().colour = static_cast<uint8_t>(colour & 15);
}

void drawCharacterCell(int row, int column, unsigned char code, int colour) {
    if (row < 1 || row > textRows || column < 1 || column > textColumns) return;
    const uint8_t* rows = glyphRows(code);
    const int x0 = (column - 1) * cellWidth, y0 = (row - 1) * cellHeight;
    const auto ink = static_cast<uint8_t>(colour & 15);
    for (int y = 0; y < cellHeight; ++y) {
        uint8_t* out = &screenPixel(x0, y0 + y);
        for (int x = 0; x < cellWidth; ++x) out[x] = (rows[y] >> (7 - x)) & 1 ? ink : uint8_t{0};
    }
    markScreenChanged();
}

void printText(std::string_view cp437) {
    for (const char c : cp437) {
        if (text().row > textRows) return; // below the last row nothing is drawn
        drawCharacterCell(text().row, text().column, static_cast<unsigned char>(c), text().colour);
        advanceColumn();
    }
}

void printLineEnd() {
    text().column = 1;
    if (text().row <= textRows) ++text().row;
}

void printNumber(double v) {
    printText(numberText(v).view());
    printText(" ");
}

void printUsing(std::string_view format, double v) {
    printText(pictureText(format, v).view());
}

} // namespace velmora
