// The cursor and the readout panel: values read back from the screen cells
// at the chart's ordinary and singular points, the display nudge, the panel
// keys and the cursor's limits and exclusive-or moves.

#include "chart/cursor_readout.h"
#include "chart/marks.h"
#include "network/small_images.h"
#include "platform/headless/screen_dumps.h"
#include "platform/number_text.h"
#include "platform/screen.h"
#include "program/program.h"
#include "support/scripted.h"
#include "ui/language.h"
#include "ui/screen_layout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velmora {
namespace {

// The panel text from column 60 of a row, read back from the pixels.
std::string panelRow(int row, int width = 16) {
    std::string text;
    for (int column = 60; column < 60 + width; ++column) {
        const int code = readCellCharacter(row, column);
        text += code < 0 ? '?' : static_cast<char>(code);
    }
    return text;
}

class ReadoutTest : public ::testing::Test {
  protected:
    void SetUp() override {
        g.ui.language = "E";
        loadLanguageTexts();
        drawScreenFrame();
        makeNetworkImages();
        makeMarkImages();
        g.network.z0Ohm = 50;
        g.network.f0MHz = 1;
        g.network.selectedElement = 9;
    }

    static void readoutAt(double x, double y) {
        g.chart.cursorX = x;
        g.chart.cursorY = y;
        readoutAtCursor();
    }

    test::ScriptedProgram prog_{""};
};

TEST_F(ReadoutTest, ChartCentreShowsTheReferenceImpedance) {
    readoutAt(234, 173);
    EXPECT_EQ(panelRow(3), " R = +5.0000E+01");
    EXPECT_EQ(panelRow(4), " X = +0.0000E+00");
    EXPECT_EQ(panelRow(5), "|z|= +5.0000E+01");
    EXPECT_EQ(panelRow(6), " G = +2.0000E-02");
    EXPECT_EQ(panelRow(7), " B = +0.0000E+00");
    EXPECT_EQ(panelRow(8), "|r|= +0.0000E+00");
    EXPECT_EQ(panelRow(9, 18), "phi=   +0.00      ");
    EXPECT_EQ(panelRow(10), "  Q= +0.0000E+00");
    EXPECT_EQ(panelRow(11), "SWR= +1.0000E+00");

    cycleImpedancePanelMode(); // X = 0: the series capacitance stand-in
    EXPECT_EQ(panelRow(4), " Cs= +1.0000E+23");
}

TEST_F(ReadoutTest, AWiderValueLeavesNoRemnantBehindANarrowerOne) {
    g.network.z0Ohm = 1e150; // R and |z| need three exponent digits
    readoutAt(300, 150);
    EXPECT_EQ(panelRow(3, 18), " R = %+1.7008E+150");
    g.network.z0Ohm = 50;
    readoutAt(300, 150);
    EXPECT_EQ(panelRow(3, 18), " R = +8.5042E+01  ");
    EXPECT_EQ(panelRow(5, 18), "|z|= +8.8708E+01  ");
}

struct PanelCase {
    const char* name;
    double x, y;
    int row;
    const char* shown;
};

TEST_F(ReadoutTest, SingularAndAxisPoints) {
    const std::vector<PanelCase> cases{
        {"open circuit", 466, 173, 3, " R = +1.0000E+23"},
        {"open circuit", 466, 173, 11, "SWR= +1.0000E+25"},
        {"short circuit", 2, 173, 3, " R = +0.0000E+00"},
        {"short circuit", 2, 173, 4, " X = +0.0000E+00"},
        {"short circuit", 2, 173, 6, " G = +1.0000E+23"},
        {"short circuit", 2, 173, 7, " B = +0.0000E+00"},
        {"short circuit", 2, 173, 11, "SWR= +1.0000E+25"},
        {"negative real axis", 100, 173, 9, "phi= +180.00"},
        {"just below the positive real axis", 400, 174, 9, "phi= +359.53"},
        {"upper imaginary axis", 234, 100, 9, "phi=  +90.00"},
        {"lower imaginary axis", 234, 250, 9, "phi= +270.00"},
        {"upper edge", 234, 1, 4, " X = +5.0000E+01"},
        {"lower edge", 234, 345, 4, " X = -5.0000E+01"},
    };
    for (const PanelCase& c : cases) {
        SCOPED_TRACE(c.name);
        readoutAt(c.x, c.y);
        EXPECT_EQ(panelRow(c.row, static_cast<int>(std::string(c.shown).size())), c.shown);
    }
}

// On the unit circle away from ±1 G is exactly 0: Q and Rp cannot be formed
// and keep what the previous readout left, the rest is of the new point.
TEST_F(ReadoutTest, ZeroConductanceKeepsQAndRpOfThePreviousReadout) {
    for (const double edgeY : {1.0, 345.0}) {
        SCOPED_TRACE(edgeY);
        readoutAt(300, 100);
        ASSERT_EQ(panelRow(10), "  Q= +1.1487E+00");
        ASSERT_EQ(panelRow(6), " G = +8.0757E-03");
        readoutAt(234, edgeY);
        EXPECT_EQ(panelRow(10), "  Q= +1.1487E+00");
        EXPECT_EQ(panelRow(6), " G = +8.0757E-03");
        EXPECT_EQ(panelRow(3), " R = +0.0000E+00");
        EXPECT_EQ(panelRow(8), "|r|= +1.0000E+00");
        EXPECT_EQ(panelRow(5), "|z|= +5.0000E+01");
    }
}

// An impedance whose X² + R² overflows: G and B cannot be formed and keep
// the previous readout's values, as the other failing steps do, instead of
// turning into 0; the impedance rows show the new point.
TEST_F(ReadoutTest, OverflowingImpedanceSquareKeepsGAndBOfThePreviousReadout) {
    readoutAt(300, 100);
    const double conductance = g.chart.readout.conductance;
    const double susceptance = g.chart.readout.susceptance;
    ASSERT_EQ(panelRow(6), " G = +8.0757E-03");
    ASSERT_EQ(panelRow(7), " B = -9.2768E-03");
    g.network.z0Ohm = 1e160; // R = 1.07e160, X = 1.23e160: R² overflows
    readoutAt(300, 100);
    EXPECT_EQ(g.chart.readout.conductance, conductance);
    EXPECT_EQ(g.chart.readout.susceptance, susceptance);
    EXPECT_EQ(panelRow(6), " G = +8.0757E-03");
    EXPECT_EQ(panelRow(7), " B = -9.2768E-03");
    EXPECT_EQ(panelRow(10), "  Q= +1.1487E+00");
    EXPECT_EQ(panelRow(3, 18), " R = %+1.0677E+160");
}

TEST(TrimForDisplay, NudgesAFifthSignificantNine) {
    struct Case {
        double v;
        bool nudged;
        const char* printed;
    };
    const std::vector<Case> cases{
        {49.9994, true, "+5.0000E+01"},    {-49.9994, true, "-5.0000E+01"},
        {0.49999, true, "+5.0000E-01"},    {9.9999999e22, true, "+1.0000E+23"},
        {9.99999e24, true, "+1.0000E+25"}, {50.5, false, "+5.0500E+01"},
        {99.95, false, "+9.9950E+01"},     {1.5e23, false, "+1.5000E+23"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.v);
        double v = c.v;
        trimForDisplay(v);
        if (c.nudged) {
            EXPECT_DOUBLE_EQ(v, c.v * 1.00002);
        } else {
            EXPECT_EQ(v, c.v);
        }
        EXPECT_EQ(pictureText("+#.####^^^^", v).view(), c.printed);
    }
}

TEST_F(ReadoutTest, PanelNudgesWhatItPrints) {
    g.network.z0Ohm = 49.9994; // the centre reads R = Z0
    readoutAt(234, 173);
    EXPECT_EQ(panelRow(3), " R = +5.0000E+01");
    EXPECT_EQ(panelRow(5), "|z|= +5.0000E+01");
}

TEST_F(ReadoutTest, PanelKeysCycleTheirRows) {
    readoutAt(300, 100);
    const std::vector<std::string> impedanceLabels{" X = ", " Cs= ", " Ls= ", " X = "};
    const std::vector<std::string> susceptanceLabels{" B = ", " Cp= ", " Lp= ", " B = "};
    for (size_t press = 0; press < impedanceLabels.size(); ++press) {
        SCOPED_TRACE(press);
        if (press > 0) cycleImpedancePanelMode();
        EXPECT_EQ(panelRow(4, 5), impedanceLabels[press]);
        EXPECT_EQ(panelRow(7, 5), susceptanceLabels[press]);
    }
    EXPECT_EQ(g.chart.impedancePanelMode, 0);

    const std::string magnitudeRow = panelRow(8), phaseRow = panelRow(9, 18);
    toggleGammaPanelMode();
    EXPECT_EQ(panelRow(8, 5), "Rer= ");
    EXPECT_EQ(panelRow(9, 18), "Imr= +4.2442E-01  ");
    toggleGammaPanelMode();
    EXPECT_EQ(panelRow(8), magnitudeRow);
    EXPECT_EQ(panelRow(9, 18), phaseRow); // the six blanks cover the longer row
    EXPECT_EQ(g.chart.gammaPanelMode, 0);
}

TEST_F(ReadoutTest, CursorStopsAtTheChartsBoundingBox) {
    struct Case {
        const char* name;
        void (*move)();
        double x, y;       // start
        double endX, endY; // after two presses
    };
    const std::vector<Case> cases{
        {"right", moveCursorRight, 465, 173, 466, 173},
        {"left", moveCursorLeft, 3, 173, 2, 173},
        {"up", moveCursorUp, 234, 2, 234, 1},
        {"down", moveCursorDown, 234, 344, 234, 345},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g.chart.cursorX = c.x;
        g.chart.cursorY = c.y;
        c.move();
        g.network.markX = g.network.markY = -1;
        c.move(); // at the limit: only the mark position is set
        EXPECT_EQ(g.chart.cursorX, c.endX);
        EXPECT_EQ(g.chart.cursorY, c.endY);
        EXPECT_EQ(g.network.markX, c.endX);
        EXPECT_EQ(g.network.markY, c.endY);
    }
}

TEST_F(ReadoutTest, CursorMoveIsTwoExclusiveOrPuts) {
    g.chart.cursorX = 234;
    g.chart.cursorY = 173;
    placeCursor();
    screenPixel(236, 174) = 1; // a diagram pixel where the cursor goes (chart 235,173)
    const std::vector<uint8_t> before = g.platform.screen.pixels;

    moveCursorRight();
    std::vector<size_t> changed;
    for (size_t i = 0; i < before.size(); ++i)
        if (g.platform.screen.pixels[i] != before[i]) changed.push_back(i);
    ASSERT_EQ(changed.size(), 2U);
    EXPECT_EQ(screenPixel(235, 174), 0);  // the old place is as it was
    EXPECT_EQ(screenPixel(236, 174), 14); // colour 15 over colour 1
    EXPECT_EQ(g.network.markX, 235);
    EXPECT_EQ(g.network.markY, 173);

    moveCursorLeft();
    EXPECT_EQ(g.platform.screen.pixels, before);
}

} // namespace
} // namespace velmora
