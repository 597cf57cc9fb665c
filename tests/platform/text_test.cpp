// The text grid: printed cells pixel for pixel against the font's bit rows,
// the position's wrap at column 80 and stop below row 25, the one change
// notice per print, and numbers printed with their trailing blank.

#include "platform/font.h"
#include "platform/number_text.h"
#include "platform/screen.h"
#include "platform/text.h"
#include "support/scripted.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velmora {
namespace {

class Text : public testing::Test {
  protected:
    void SetUp() override {
        setGraphicsMode();
        // Every pixel of a colour of its own position, so that a cell not
        // overwritten whole, or drawn one place off, shows.
        for (int y = 0; y < screenHeight; ++y)
            for (int x = 0; x < screenWidth; ++x)
                screenPixel(x, y) = static_cast<uint8_t>((x * 7 + y * 3) % 16);
        before_ = g.platform.screen.pixels;
    }

    // What the cell at (row, column) must show: the glyph's bits, read one
    // pixel at a time, in the colour on colour 0.
    static void expectCell(int row, int column, uint8_t code, int colour) {
        const uint8_t* rows = glyphRows(code);
        for (int y = 0; y < cellHeight; ++y) {
            for (int x = 0; x < cellWidth; ++x) {
                const bool lit = ((rows[y] >> (7 - x)) & 1) != 0;
                ASSERT_EQ(screenPixel((column - 1) * cellWidth + x, (row - 1) * cellHeight + y),
                          lit ? colour : 0)
                    << "code " << int{code} << " at row " << row << " column " << column
                    << ", pixel " << x << "," << y;
            }
        }
    }

    // The pixels outside the given cells are as they were.
    void expectOnlyCellsChanged(const std::vector<std::pair<int, int>>& cells) const {
        std::vector<uint8_t> now = g.platform.screen.pixels;
        for (const auto& [row, column] : cells)
            for (int y = 0; y < cellHeight; ++y)
                for (int x = 0; x < cellWidth; ++x) {
                    const auto at = static_cast<size_t>(((row - 1) * cellHeight + y) * screenWidth +
                                                        (column - 1) * cellWidth + x);
                    now[at] = before_[at];
                }
        size_t changed = 0;
        for (size_t i = 0; i < now.size(); ++i) changed += now[i] != before_[i];
        EXPECT_EQ(changed, 0U) << "pixels changed outside the printed cells";
    }

    std::vector<uint8_t> before_;
    test::ScriptedProgram program_;
};

TEST_F(Text, EveryCodeIsItsGlyphInTheTextColourOnColourZero) {
    // Codes 1..255 in rows 2..5, in an asymmetric colour (1101 in binary).
    setTextColour(13);
    std::vector<std::pair<int, int>> cells;
    std::string all;
    for (int code = 1; code < 256; ++code) all += static_cast<char>(code);
    all += '\0'; // code 0 as well, through the same print
    locateText(2, 1);
    printText(all);
    for (int i = 0; i < 256; ++i) {
        const int row = 2 + i / textColumns, column = 1 + i % textColumns;
        expectCell(row, column, static_cast<uint8_t>(i == 255 ? 0 : i + 1), 13);
        cells.emplace_back(row, column);
    }
    expectOnlyCellsChanged(cells);
}

TEST_F(Text, CellsAtTheCornersOfTheGridInEveryColour) {
    for (int colour = 0; colour < 16; ++colour) {
        SCOPED_TRACE(colour);
        setTextColour(colour + 16); // only the colour's four bits count
        for (const auto& [row, column] : {std::pair{1, 1}, {1, 80}, {25, 1}, {25, 80}}) {
            locateText(row, column);
            printText("\xDB"); // the full block: every pixel lit
            expectCell(row, column, 0xDB, colour);
        }
        drawCharacterCell(13, 40, 'W', colour);
        expectCell(13, 40, 'W', colour);
    }
    drawCharacterCell(26, 1, 'X', 15); // outside the grid: nothing
    drawCharacterCell(1, 0, 'X', 15);
    drawCharacterCell(1, 81, 'X', 15);
    expectOnlyCellsChanged({{1, 1}, {1, 80}, {25, 1}, {25, 80}, {13, 40}});
}

TEST_F(Text, PrintingWrapsAtColumn80AndStopsBelowRow25) {
    setTextColour(15);
    locateText(3, 78);
    printText("abcde"); // c at row 3, column 80; d and e on row 4
    expectCell(3, 78, 'a', 15);
    expectCell(3, 80, 'c', 15);
    expectCell(4, 1, 'd', 15);
    expectCell(4, 2, 'e', 15);
    EXPECT_EQ(g.platform.text.row, 4);
    EXPECT_EQ(g.platform.text.column, 3);

    // A text longer than a whole row from the last row: the rest is dropped.
    locateText(25, 79);
    printText(std::string(200, 'x'));
    expectCell(25, 79, 'x', 15);
    expectCell(25, 80, 'x', 15);
    EXPECT_EQ(g.platform.text.row, 26);
    EXPECT_EQ(g.platform.text.column, 1);
    printText("more");
    printLineEnd();
    EXPECT_EQ(g.platform.text.row, 26);
    expectOnlyCellsChanged({{3, 78}, {3, 79}, {3, 80}, {4, 1}, {4, 2}, {25, 79}, {25, 80}});

    // Across three rows in one print.
    locateText(10, 1);
    printText(std::string(170, 'y'));
    expectCell(10, 1, 'y', 15);
    expectCell(11, 80, 'y', 15);
    expectCell(12, 10, 'y', 15);
    EXPECT_EQ(g.platform.text.row, 12);
    EXPECT_EQ(g.platform.text.column, 11);
}

TEST_F(Text, TheHostHearsOfOnePrintOnce) {
    const uint32_t start = g.platform.screen.changeCount;
    locateText(5, 70);
    printText("nineteen characters"); // wraps into row 6
    EXPECT_EQ(g.platform.screen.changeCount, start + 1);
    printText("");
    EXPECT_EQ(g.platform.screen.changeCount, start + 1);
    printNumber(-12.5);
    printUsing("+#.####^^^^", 50);
    EXPECT_EQ(g.platform.screen.changeCount, start + 3);
    locateText(25, 80);
    printText("ab"); // one cell drawn, the rest below the grid
    EXPECT_EQ(g.platform.screen.changeCount, start + 4);
    printText("cd"); // nothing drawn, nothing to present
    EXPECT_EQ(g.platform.screen.changeCount, start + 4);
}

TEST_F(Text, NumbersArePrintedAsTheirTexts) {
    setTextColour(14);
    locateText(7, 10);
    printNumber(-12.5); // "-12.5" and a blank
    printNumber(99999);
    printUsing("+###.##", 179.994);
    const std::string shown = "-12.5  99999 +179.99";
    for (size_t i = 0; i < shown.size(); ++i)
        expectCell(7, 10 + static_cast<int>(i), static_cast<uint8_t>(shown[i]), 14);
    EXPECT_EQ(g.platform.text.column, 10 + static_cast<int>(shown.size()));
}

} // namespace
} // namespace velmora
