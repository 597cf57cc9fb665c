// The text grid: position, colour and printing of texts and numbers.
//
// A cell is drawn a glyph row at a time: the row's eight pixels come from
// the font's table of expanded rows as one 64-bit word, masked with the
// colour and stored at once. The host learns of the change once per print,
// not per cell.

#include "platform/text.h"

#include "platform/font.h"
#include "platform/number_text.h"
#include "platform/screen.h"

#include <algorithm>
#include <cstring>

namespace velmora {

namespace {

TextState& text() {
    return g.platform.text;
}

// The colour in each of the eight bytes of a glyph row.
uint64_t inkOf(int colour) {
    return uint64_t{0x0101010101010101} * static_cast<uint64_t>(colour & 15);
}

// One cell overwritten whole: glyph pixels in the ink, the rest colour 0.
// Each of its fourteen rows is one masking and one 64-bit store.
void drawCell(uint8_t* topLeft, uint8_t code, uint64_t ink) {
    const uint64_t* rows = glyphPixelRows(code);
    for (int y = 0; y < cellHeight; ++y) {
        const uint64_t pixels = rows[y] & ink;
        std::memcpy(topLeft + y * screenWidth, &pixels, sizeof pixels);
    }
}

// The glyphs of codes side by side from the cell at (row, column); the run
// lies inside one row of the grid.
void drawCells(int row, int column, std::string_view codes, uint64_t ink) {
    uint8_t* topLeft = &screenPixel((column - 1) * cellWidth, (row - 1) * cellHeight);
    for (const char c : codes) {
        drawCell(topLeft, static_cast<uint8_t>(c), ink);
        topLeft += cellWidth;
    }
}

// Past column 80 the position goes on at column 1 of the next row.
void advanceColumns(int count) {
    text().column = static_cast<int16_t>(text().column + count);
    if (text().column > textColumns) {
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
    const auto c = static_cast<char>(code);
    drawCells(row, column, std::string_view(&c, 1), inkOf(colour));
    markScreenChanged();
}

// The position is always inside the grid (locateText clamps it, advancing
// wraps it) until it runs below the last row; then nothing more is drawn.
void printText(std::string_view cp437) {
    bool drawn = false;
    while (!cp437.empty() && text().row >= 1 && text().row <= textRows && text().column >= 1 &&
           text().column <= textColumns) {
        const auto room = static_cast<size_t>(textColumns - text().column + 1);
        const std::string_view run = cp437.substr(0, room);
        drawCells(text().row, text().column, run, inkOf(text().colour));
        advanceColumns(static_cast<int>(run.size()));
        cp437.remove_prefix(run.size());
        drawn = true;
    }
    if (drawn) markScreenChanged();
}

void printAt(int row, int column, std::string_view cp437) {
    locateText(row, column);
    printText(cp437);
}

void printLineEnd() {
    text().column = 1;
    if (text().row <= textRows) ++text().row;
}

void printNumber(double v) {
    NumberText t = numberText(v);
    if (t.length < static_cast<int>(sizeof t.chars)) t.chars[t.length++] = ' ';
    printText(t.view());
}

void printUsing(std::string_view format, double v) {
    printText(pictureText(format, v).view());
}

} // namespace velmora
