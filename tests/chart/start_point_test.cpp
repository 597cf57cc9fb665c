// The start point: its three typed forms, F9 at the cursor, the refresh of
// the C and L forms when f0 changes, and values that must not upset the
// screen or the stored point.

#include "chart/reference_settings.h"
#include "chart/start_point.h"
#include "platform/headless/screen_dumps.h"
#include "platform/screen.h"
#include "program/program.h"
#include "support/chart_screen.h"
#include "support/scripted.h"
#include "ui/language.h"
#include "ui/screen_layout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

namespace velmora {
namespace {

using test::cells;
using test::chartArea;
using test::chartPixel;
using test::pixelsOfColour;

constexpr double unchanged = std::numeric_limits<double>::quiet_NaN();

std::string promptRow(int row) {
    return cells(row, 60, 20);
}

// The 3x3 outline of colour 12 around chart pixel (x, y), its middle dark.
bool startMarkerAt(int x, int y) {
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (chartPixel(x + dx, y + dy) != (dx == 0 && dy == 0 ? 0 : 12)) return false;
    return true;
}

int beepsIn(const std::string& tracePath) {
    std::ifstream in(tracePath);
    int n = 0;
    for (std::string line; std::getline(in, line);) n += line == "beep" ? 1 : 0;
    return n;
}

// The display nudge (up to 2 parts in 100000) may move a point shown in the
// readout.
void expectNearPoint(double re, double im) {
    EXPECT_NEAR(g.network.nodeTable[0][node::gammaRe], re, 1e-6 + 3e-5 * std::fabs(re));
    EXPECT_NEAR(g.network.nodeTable[0][node::gammaIm], im, 1e-6 + 3e-5 * std::fabs(im));
}

void readoutPoint(double re, double im) {
    g.chart.cursorGammaRe = re;
    g.chart.cursorGammaIm = im;
}

double startRe() {
    return g.network.nodeTable[0][node::gammaRe];
}
double startIm() {
    return g.network.nodeTable[0][node::gammaIm];
}

TEST(StartPointForms, TypedFormsGiveTheirPointModeAndShownValues) {
    struct Case {
        const char* script;
        double re, im; // expected start point
        double mode;
        const char* row22;
        const char* row23;
    };
    const std::vector<Case> cases{
        {"I50{Enter}X0{Enter}", 0, 0, 1, "  R= +5.0000E+01    ", "  X= +0.0000E+00    "},
        {"I50{Enter}C100{Enter}", 0.71695679, -0.45047725, 2, "  R= +5.0000E+01    ",
         "  C= +1.0000E+02    "},
        {"A0.02{Enter}B0{Enter}", 0, 0, 1, "  G= +2.0000E-02    ", "  B= +0.0000E+00    "},
        // 1/(2pi 10 MHz 0.79577 uH) = 0.02 S: g = 1, b = -1 -> Γ = (-0.2, 0.4)
        {"A0.02{Enter}L0.795774715{Enter}", -0.2, 0.4, 5, "  G= +2.0000E-02    ",
         "  L= +7.9577E-01    "},
        {"C0.5{Enter}90{Enter}", 0, 0.5, 0, "|r|= +5.0000E-01    ", "phi=  +90.00        "},
        // a zero series C leaves the typed 0 as the reactance: the centre
        {"I50{Enter}C0{Enter}", 0, 0, 2, "  R= +5.0000E+01    ", "  C= +0.0000E+00    "},
        // a longer answer typed in the field leaves nothing beside the value
        {"I50{Enter}X0.000000000000{Enter}", 0, 0, 1, "  R= +5.0000E+01    ",
         "  X= +0.0000E+00    "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        test::ScriptedProgram prog(c.script);
        test::englishChartScreen(50, 10);
        askStartPoint();
        expectNearPoint(c.re, c.im);
        EXPECT_EQ(g.chart.start.startMode, c.mode);
        EXPECT_EQ(promptRow(22), c.row22);
        EXPECT_EQ(promptRow(23), c.row23);
        EXPECT_EQ(g.network.nodeTable[0][node::drawn], 1);
        EXPECT_EQ(pixelsOfColour(12), 8); // one marker
        EXPECT_EQ(g.network.selectedElement, 9);
    }
}

// Wrong form or unit keys and a magnitude from 10 up beep and ask again.
TEST(StartPointForms, RefusedAnswersBeepAndAreAskedAgain) {
    struct Case {
        const char* script;
        int beeps;
        double re, im;
    };
    const std::vector<Case> cases{
        {"xcC10{Enter}0{Enter}0.5{Enter}90{Enter}", 3, 0, 0.5},
        {"C-0.1{Enter}0{Enter}9.5{Enter}180{Enter}", 1, -9.5, 0},
        {"I50{Enter}Q25{Enter}X0{Enter}", 1, -1.0 / 3, 0}, // R asked again after a bad unit
        {"A1{Enter}X0.02{Enter}B0{Enter}", 1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        test::ScratchFolder folder;
        const std::string trace = (folder.path() / "trace.txt").string();
        {
            test::ScriptedProgram prog(c.script, 1000, trace);
            test::englishChartScreen(50, 10);
            askStartPoint();
            expectNearPoint(c.re, c.im);
        }
        EXPECT_EQ(beepsIn(trace), c.beeps);
    }
}

// A start point given with a C follows f0; one given with X stays put. The
// marker moves with the point and the readout shows it.
TEST(StartPointRefresh, CapacitorFormFollowsF0ReactanceFormDoesNot) {
    {
        test::ScriptedProgram prog("I50{Enter}C100{Enter}20{Enter}");
        test::englishChartScreen(50, 10);
        askStartPoint();
        EXPECT_TRUE(startMarkerAt(400, 250));
        askDesignFrequency();
        expectNearPoint(0.38772663, -0.48723166);
        EXPECT_TRUE(startMarkerAt(324, 257));
        EXPECT_EQ(pixelsOfColour(12), 8); // the old marker is gone
        EXPECT_EQ(cells(4, 60, 16), " X = -7.9577E+01");
        EXPECT_EQ(promptRow(23), "  C= +1.0000E+02    "); // the dialog's values stay
    }
    {
        test::ScriptedProgram prog("I50{Enter}X-159.15494{Enter}20{Enter}");
        test::englishChartScreen(50, 10);
        askStartPoint();
        const double re = startRe();
        const double im = startIm();
        askDesignFrequency();
        EXPECT_EQ(startRe(), re);
        EXPECT_EQ(startIm(), im);
        EXPECT_TRUE(startMarkerAt(400, 250));
        EXPECT_EQ(cells(4, 60, 16), " X = -1.5915E+02");
    }
}

// Points per arc applied to a network with a parallel-C start point computes
// the same point again: one marker there, and the arc of a zero series
// impedance, five points on the start point (odd: colour 15 shows), with the
// end mark on the marker's corners (12 ^ 14).
TEST(StartPointRefresh, PointsPerArcRedrawsOnTheSameStartPoint) {
    test::ScriptedProgram prog("A0.02{Enter}C318.30989{Enter}5{Enter}");
    test::englishChartScreen(50, 10);
    askStartPoint(); // b = 0.02 S: g = b = 1 -> Γ = (-0.2, -0.4)
    g.network.elementTable[1] = {'Z', 0, 'S', 0, 0, 0};
    g.network.elementCount = 1;
    askPointsPerArc();
    expectNearPoint(-0.2, -0.4);
    EXPECT_EQ(g.network.drawnPointsPerArc, 5);
    const int x = 188;
    const int y = 242;
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            const int expected = dx == 0 && dy == 0 ? 15 : (dx == 0 || dy == 0 ? 12 : 12 ^ 14);
            EXPECT_EQ(chartPixel(x + dx, y + dy), expected) << dx << "," << dy;
        }
    }
    EXPECT_EQ(pixelsOfColour(12), 4);
}

TEST(StartAtCursor, TakesTheCursorPointAndShowsItInThePromptArea) {
    test::ScriptedProgram prog;
    test::englishChartScreen(50, 10);
    g.chart.start.startMode = 2;
    startAtCursor();
    EXPECT_EQ(startRe(), 0);
    EXPECT_EQ(startIm(), 0);
    EXPECT_EQ(g.chart.start.startMode, 0);
    EXPECT_EQ(promptRow(22), "|r|= +0.000000E+00  ");
    EXPECT_EQ(promptRow(23), "phi=   +0.0000      ");
    EXPECT_TRUE(startMarkerAt(234, 173));

    // Again elsewhere: the old marker goes, the new one is at the cursor.
    g.chart.cursorX = 350; // Γ = (0.5, 0)
    startAtCursor();
    EXPECT_EQ(startRe(), 0.5);
    EXPECT_TRUE(startMarkerAt(350, 173));
    EXPECT_EQ(pixelsOfColour(12), 8);
    EXPECT_EQ(g.chart.start.startMagnitude, 0.5);
    EXPECT_EQ(promptRow(22), "|r|= +5.000000E-01  ");
}

// Values far off the chart or beyond what the arithmetic can hold leave the
// program running, a finite start point and pixel, and a chart on which the
// next start point's marker is the only mark.
TEST(StartPointHostile, ExtremeAnswersKeepTheScreenAndThePointSound) {
    struct Case {
        const char* name;
        const char* script; // the I dialog, then an f0 answer when f0 is set
        bool askF0;
        double re, im; // expected start point; unchanged: the earlier readout point
    };
    const std::vector<Case> cases{
        {"short circuit", "I0{Enter}X0{Enter}", false, -1, 0},
        {"z = -1", "I-50{Enter}X0{Enter}", false, unchanged, unchanged},
        {"negative R", "I-150{Enter}X0{Enter}", false, 2, 0},
        {"huge R and X: an open circuit", "I1e300{Enter}X1e300{Enter}", false, 1, 0},
        {"tiny R and X", "I1e-300{Enter}X1e-300{Enter}", false, -1, 0},
        {"tiny C", "I50{Enter}C1e-300{Enter}", false, 1, 0},
        {"huge L", "I50{Enter}L1e300{Enter}", false, 1, 0},
        {"beyond a double", "I1e999{Enter}X0{Enter}", false, 1, 0},
        {"zero parallel L", "A0{Enter}L0{Enter}", false, 1, 0},
        {"g = -1", "A-0.02{Enter}B0{Enter}", false, unchanged, unchanged},
        {"huge G: a short circuit", "A1e300{Enter}B1e-300{Enter}", false, -1, 0},
        {"tiny parallel L", "A0.02{Enter}L1e-320{Enter}", false, 0, 0},
        {"|r| just under 10", "C9.99999{Enter}45{Enter}", false, 7.07106, 7.07106},
        {"huge phi", "C0.5{Enter}1e30{Enter}", false, -0.23637361, 0.44059904},
        {"huge negative phi", "C0{Enter}-1e300{Enter}", false, 0, 0},
        {"huge |r| refused", "C1e300{Enter}0{Enter}0{Enter}0{Enter}", false, 0, 0},
        {"f0 tiny, series C", "I50{Enter}C100{Enter}1e-300{Enter}", true, 1, 0},
        {"f0 huge, series L", "I50{Enter}L100{Enter}1e300{Enter}", true, 1, 0},
        {"f0 negative, series C", "I50{Enter}C100{Enter}-10{Enter}", true, 0.71695679, 0.45047725},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::ScriptedProgram prog(std::string(c.script) + "I50{Enter}X0{Enter}");
        test::englishChartScreen(50, 10);
        const std::vector<uint8_t> before = chartArea();
        readoutPoint(0.25, 0.25); // before the dialog
        askStartPoint();
        if (c.askF0) {
            readoutPoint(-0.25, 0.5); // the readout has moved on since
            askDesignFrequency();
        }

        const auto& node0 = g.network.nodeTable[0];
        const auto& pixel0 = g.network.arcPixels[0];
        EXPECT_TRUE(std::isfinite(node0[node::gammaRe]) && std::isfinite(node0[node::gammaIm]));
        EXPECT_TRUE(std::isfinite(pixel0[0]) && std::isfinite(pixel0[1]));
        const double re = std::isnan(c.re) ? 0.25 : c.re;
        const double im = std::isnan(c.im) ? 0.25 : c.im;
        expectNearPoint(re, im);
        EXPECT_LE(pixelsOfColour(12), 8);

        // The next start point at the centre; taking its marker off leaves
        // the chart as it was before the dialog.
        askStartPoint();
        ASSERT_TRUE(startMarkerAt(234, 173));
        putImage(233, 172, g.network.startMarkImage, PutMode::exclusiveOr);
        EXPECT_TRUE(chartArea() == before);
    }
}

} // namespace
} // namespace velmora
