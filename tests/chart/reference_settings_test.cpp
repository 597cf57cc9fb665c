// Z0 and f0 questions, the F6 selection of the readout point and ctrl-P.

#include "chart/cursor_readout.h"
#include "chart/reference_settings.h"
#include "chart/start_point.h"
#include "platform/headless/screen_dumps.h"
#include "platform/screen.h"
#include "platform/text.h"
#include "program/program.h"
#include "support/chart_screen.h"
#include "support/scripted.h"
#include "ui/language.h"
#include "ui/screen_layout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velmora {
namespace {

using test::cells;

std::string panelRow(int row) {
    return cells(row, 60, 16);
}

// The row of the one "*" in column 79 among rows 13..21, or 0.
int markerRow() {
    int found = 0;
    for (int row = 13; row <= 21; ++row) {
        if (readCellCharacter(row, 79) == '*') {
            if (found != 0) return -1; // more than one
            found = row;
        }
    }
    return found;
}

void setNode(size_t row, double re, double im) {
    g.network.nodeTable[row][node::gammaRe] = re;
    g.network.nodeTable[row][node::gammaIm] = im;
}

TEST(ReferenceImpedance, ZeroOrEmptyIsAskedAgainNegativeIsTaken) {
    test::ScriptedProgram prog("0{Enter}{Enter}-75{Enter}");
    test::englishChartScreen(50, 1);
    askReferenceImpedance();
    EXPECT_EQ(g.network.z0Ohm, -75);
    EXPECT_EQ(cells(1, 65, 6), "Z0=-75");
    EXPECT_EQ(panelRow(3), " R = -7.5000E+01"); // the cursor's readout at the new Z0
}

TEST(ReferenceImpedance, GivesASelectedElementsReadoutBackToTheCursor) {
    test::ScriptedProgram prog("60{Enter}");
    test::englishChartScreen(50, 1);
    g.network.elementCount = 3;
    setNode(2, 0.5, 0);
    selectNextElement();
    selectNextElement();
    ASSERT_EQ(markerRow(), 14);
    askReferenceImpedance();
    EXPECT_EQ(g.network.selectedElement, 9);
    EXPECT_EQ(g.network.elementReadout, 0);
    EXPECT_EQ(markerRow(), 21);
    EXPECT_EQ(panelRow(3), " R = +6.0000E+01");
}

// After f0 the readout describes the start point at the new frequency, with
// the selection on the cursor row; elementReadout is left alone.
TEST(DesignFrequency, ZeroIsAskedAgainThenTheStartPointIsShown) {
    test::ScriptedProgram prog("0{Enter}7{Enter}");
    test::englishChartScreen(50, 1);
    g.network.elementCount = 3;
    setNode(0, 0, 0.5); // z = 0.6 + j0.8: 30 + j40 ohm
    g.network.selectedElement = 2;
    g.network.elementReadout = 1;
    g.chart.impedancePanelMode = 2;
    askDesignFrequency();
    EXPECT_EQ(g.network.f0MHz, 7);
    EXPECT_EQ(panelRow(3), " R = +3.0000E+01");
    EXPECT_EQ(panelRow(4), " Ls= +9.0946E-01"); // 40 ohm at 7 MHz
    EXPECT_EQ(markerRow(), 21);
    EXPECT_EQ(g.network.selectedElement, 9);
    EXPECT_EQ(g.network.elementReadout, 1);
}

TEST(SelectNextElement, RunsThroughTheElementsAndBackToTheCursor) {
    test::ScriptedProgram prog;
    test::englishChartScreen(50, 1);
    g.network.elementCount = 3;
    setNode(1, 0.5, 0);  // 150 ohm
    setNode(2, 0, 0.5);  // 30 + j40 ohm
    setNode(3, -0.5, 0); // 16.667 ohm
    struct Step {
        double selected;
        int marker;
        double elementReadout;
        const char* resistance;
    };
    const std::vector<Step> steps{
        {1, 13, 1, " R = +1.5000E+02"},
        {2, 14, 1, " R = +3.0000E+01"},
        {3, 15, 1, " R = +1.6667E+01"},
        {9, 21, 0, " R = +5.0000E+01"}, // the cursor at the centre
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.selected);
        selectNextElement();
        EXPECT_EQ(g.network.selectedElement, s.selected);
        EXPECT_EQ(markerRow(), s.marker);
        EXPECT_EQ(g.network.elementReadout, s.elementReadout);
        EXPECT_EQ(panelRow(3), s.resistance);
    }
}

TEST(SelectNextElement, WithoutElementsStaysOnTheCursor) {
    test::ScriptedProgram prog;
    test::englishChartScreen(50, 1);
    for (int press = 0; press < 2; ++press) {
        selectNextElement();
        EXPECT_EQ(g.network.selectedElement, 9);
        EXPECT_EQ(markerRow(), 21);
        EXPECT_EQ(g.network.elementReadout, 0);
        EXPECT_EQ(panelRow(3), " R = +5.0000E+01");
    }
}

TEST(PointsPerArc, AnswersAndThePromptAreaPutBack) {
    struct Case {
        const char* script;
        double points;
    };
    const std::vector<Case> cases{
        {"150{Enter}5{Enter}", 5},     // out of range: asked again
        {"0{Enter}", 20},              // cancels
        {"{Enter}", 20},               // cancels
        {"0.5{Enter}2.5{Enter}", 2.5}, // a fraction is kept as typed
        {"100{Enter}", 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        test::ScriptedProgram prog(c.script);
        test::englishChartScreen(50, 1);
        locateText(22, 60);
        printText("earlier text");
        const std::vector<uint8_t> before = g.platform.screen.pixels;
        askPointsPerArc();
        EXPECT_EQ(g.network.pointsPerArc, c.points);
        EXPECT_EQ(g.chart.cfgPointsPerArc, c.points);
        EXPECT_EQ(g.platform.screen.pixels, before);
    }
}

// With elements on the chart the new count is applied at once, which brings
// the readout to the start point.
TEST(PointsPerArc, WithElementsAppliesTheDesignFrequency) {
    test::ScriptedProgram prog("5{Enter}");
    test::englishChartScreen(50, 1);
    g.network.elementCount = 1;
    setNode(0, 0.5, 0);
    askPointsPerArc();
    EXPECT_EQ(g.network.pointsPerArc, 5);
    EXPECT_EQ(panelRow(3), " R = +1.5000E+02");
    EXPECT_EQ(markerRow(), 21);
}

// With a start point set through the dialog and a series inductor on it,
// F5 evaluates the trajectory at the new f0 and shows the start point; F6
// then shows the inductor's output; ctrl-P redraws at the new count.
TEST(DesignFrequency, RealStartPointAndElementFollowF0) {
    test::ScriptedProgram prog("I50{Enter}X0{Enter}20{Enter}7{Enter}");
    test::englishChartScreen(50, 1);
    g.network.f0MHz = 10;
    g.network.elementTable[1] = {'L', 1, 'S', 0, 0, 0}; // 1 uH in series
    g.network.elementCount = 1;
    askStartPoint();
    EXPECT_NEAR(g.network.nodeTable[1][node::gammaRe], 0.28304321, 1e-6);
    EXPECT_NEAR(g.network.nodeTable[1][node::gammaIm], 0.45047725, 1e-6);

    askDesignFrequency();
    EXPECT_NEAR(g.network.nodeTable[1][node::gammaRe], 0.61227337, 1e-6);
    EXPECT_NEAR(g.network.nodeTable[1][node::gammaIm], 0.48723166, 1e-6);
    EXPECT_EQ(panelRow(3), " R = +5.0000E+01"); // the start point
    EXPECT_EQ(panelRow(4), " X = +0.0000E+00");
    EXPECT_EQ(markerRow(), 21);

    selectNextElement();
    EXPECT_EQ(markerRow(), 13);
    EXPECT_EQ(panelRow(4), " X = +1.2566E+02"); // 1 uH at 20 MHz

    askPointsPerArc();
    EXPECT_EQ(g.network.drawnPointsPerArc, 7);
    EXPECT_NEAR(g.network.nodeTable[1][node::gammaRe], 0.61227337, 1e-6);
    EXPECT_EQ(markerRow(), 21); // applied again: the readout is on the start point
    EXPECT_EQ(panelRow(3), " R = +5.0000E+01");
}

} // namespace
} // namespace velmora
