// The complex calculator through the real main loop: $ opens it over the
// chart, its keys compute, W prints what it shows, and $ gives back the chart
// pixel for pixel.

#include "platform/screen.h"
#include "program/program.h"
#include "support/program_run.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velmora {
namespace {

using test::cellsOf;
using test::ScratchFolder;

// Past the help page, Z0 = 50 and f0 = 100, a start point off the centre
// and the cursor moved away from it: the chart screen with its marks.
const std::string toChart =
    " 50{Enter}100{Enter}{Idle 3}{Left*40}{Up*25}{Idle 2}{F9}{Idle 2}{Right*7}{Idle 2}";
const char* italianConfiguration = "299.792,20,,i,32,32\r\n";

struct CalcRun {
    std::vector<std::string> text;
    std::vector<uint8_t> pixels;
    std::vector<std::string> trace;
};

// The whole program in the folder, its dumps and the final screen.
CalcRun runIn(const ScratchFolder& folder, const std::string& script,
              const char* configuration = test::englishConfiguration) {
    folder.write("kvx.cfg", configuration);
    const auto run = test::runHeadless(script, {"--idle-polls", "20"});
    EXPECT_EQ(run.status, 0);
    return {run.screen, g.platform.screen.pixels, run.trace};
}

CalcRun runToEnd(const std::string& script,
                 const char* configuration = test::englishConfiguration) {
    const ScratchFolder folder;
    return runIn(folder, script, configuration);
}

std::string cellsAt(const CalcRun& r, int row, int column, int width) {
    return cellsOf(r.text.at(static_cast<size_t>(row - 1)), column, width);
}

struct Cell {
    int column;
    std::string text;
};

// Columns 3 to 57 of a panel row holding the given texts, blanks elsewhere.
std::string panelRow(const std::vector<Cell>& texts) {
    std::string row(55, ' ');
    for (const Cell& c : texts)
        row.replace(static_cast<size_t>(c.column - 3), c.text.size(), c.text);
    return row;
}

int beeps(const CalcRun& r) {
    int n = 0;
    for (const std::string& line : r.trace) n += line == "beep" ? 1 : 0;
    return n;
}

// 1 + j1 divided by 1 - j1, typed field by field.
const std::string quotientKeys = "\r1\r\t\r1\r\\\r-1\r\t\r1\r/";

TEST(CalculatorEndToEnd, TypedQuotientShownInBothForms) {
    const CalcRun r = runToEnd(toChart + "$" + quotientKeys);
    EXPECT_EQ(cellsAt(r, 3, 18, 26), "COMPLEX NUMBERS CALCULATOR");
    EXPECT_EQ(cellsAt(r, 5, 12, 27), "$    -> quit the calculator");
    EXPECT_EQ(cellsAt(r, 10, 3, 55), panelRow({{4, "1"}, {34, "1"}, {57, "i"}}));
    EXPECT_EQ(cellsAt(r, 11, 28, 3), " / ");
    EXPECT_EQ(cellsAt(r, 12, 3, 55), panelRow({{4, "1"}, {34, "-1"}, {57, "i"}}));
    EXPECT_EQ(cellsAt(r, 13, 29, 1), "=");
    EXPECT_EQ(cellsAt(r, 14, 3, 55), panelRow({{3, " 0"}, {33, " 1"}, {57, "i"}}));
    EXPECT_EQ(cellsAt(r, 15, 29, 1), "=");
    EXPECT_EQ(cellsAt(r, 16, 3, 55), panelRow({{3, " 1"}, {29, "m"}, {33, " 90"}, {57, "f"}}));
    // the panel's box and rules
    const auto px = [&](int x, int y) {
        return r.pixels[static_cast<size_t>(y * screenWidth + x)];
    };
    EXPECT_EQ(px(8, 118), 14);
    EXPECT_EQ(px(462, 231), 14);
    EXPECT_EQ(px(100, 175), 14);
    EXPECT_EQ(px(100, 202), 14);
    EXPECT_EQ(px(7, 150), 0); // the cleared margin
    // field 2 is selected last: its underline, none left at field 0
    EXPECT_EQ(px(100, 170), 12);
    EXPECT_EQ(px(100, 142), 0);
}

TEST(CalculatorEndToEnd, DollarGivesTheChartBackPixelForPixel) {
    const CalcRun plain = runToEnd(toChart);
    const CalcRun closed = runToEnd(toChart + "$" + quotientKeys + "N>  {Enter}800{Enter}E*$");
    EXPECT_EQ(closed.pixels, plain.pixels);
    EXPECT_EQ(closed.text, plain.text);
    EXPECT_EQ(beeps(closed), beeps(plain) + 2); // the overflow's fault handler
}

// The division by zero of a fresh second term, in Italian: the longer error
// text covers the form letters.
TEST(CalculatorEndToEnd, ItalianPanel) {
    const CalcRun r = runToEnd(toChart + "$" + "\r4\r/", italianConfiguration);
    EXPECT_EQ(cellsAt(r, 3, 16, 31), "CALCOLATRICE A NUMERI COMPLESSI");
    EXPECT_EQ(cellsAt(r, 24, 10, 37), "spazio -> seleziona campo a rotazione");
    EXPECT_EQ(cellsAt(r, 14, 3, 55), "        *******       E R R O R E       *******        ");
    EXPECT_EQ(cellsAt(r, 16, 3, 55), "        *******       E R R O R E       *******        ");
}

// The terms, the forms and the operation outlive the calculator and a
// restart.
TEST(CalculatorEndToEnd, StateSurvivesARestart) {
    const CalcRun r =
        runToEnd(toChart + "$\r2.5\r*>$" + "r{Idle 3}Y50{Enter}100{Enter}{Idle 3}" + "$");
    EXPECT_EQ(cellsAt(r, 10, 3, 55), panelRow({{3, " 2.5"}, {33, " 0"}, {57, "f"}}));
    EXPECT_EQ(cellsAt(r, 11, 28, 3), " * ");
    EXPECT_EQ(g.calculator.firstTermA, 2.5);
    EXPECT_EQ(g.calculator.firstTermMode, 1);
}

// W while the calculator is shown prints the screen as the calculator shows
// it: the dot-matrix picture ends with the 44 bands of that screen.
TEST(CalculatorEndToEnd, HardcopyPrintsTheCalculatorScreen) {
    ScratchFolder folder;
    const CalcRun r = runIn(folder, toChart + "$" + quotientKeys + "WE");
    ASSERT_EQ(r.pixels[static_cast<size_t>(118 * screenWidth + 100)], 14); // still shown
    std::string bands;
    for (int top = 0; top < 352; top += 8) {
        bands += std::string{27, 90, static_cast<char>(128), 7};
        for (int x = 0; x < screenWidth; ++x) {
            int byte = 0;
            for (int b = 0; b < 8 && top + b < screenHeight; ++b)
                if (r.pixels[static_cast<size_t>((top + b) * screenWidth + x)] > 0)
                    byte += 1 << (7 - b);
            bands += std::string(3, static_cast<char>(byte));
        }
        bands += "\n\r";
    }
    const std::string tail = bands + "\x0c\x1bw\x01\r\n\x1b\x33\x24";
    const std::string printed = folder.read("lpt1.prn");
    ASSERT_GE(printed.size(), tail.size());
    EXPECT_TRUE(printed.compare(printed.size() - tail.size(), tail.size(), tail) == 0);
}

} // namespace
} // namespace velmora
