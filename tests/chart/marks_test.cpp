// Construction marks: the marked point, circles and the recorded marks, all
// put by exclusive-or so that a second put takes them off.

#include "chart/cursor_readout.h"
#include "chart/marks.h"
#include "network/cascade.h"
#include "platform/screen.h"
#include "program/program.h"
#include "support/chart_screen.h"
#include "support/scripted.h"
#include "ui/language.h"
#include "ui/screen_layout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace velmora {
namespace {

using test::chartArea;
using test::chartPixel;
using test::pixelsOfColour;

void readoutPoint(double re, double im) {
    g.chart.cursorGammaRe = re;
    g.chart.cursorGammaIm = im;
}

TEST(Circles, TwoPointsDrawTheCircleTTakesItOffAndPutsItBack) {
    test::ScriptedProgram prog;
    test::englishChartScreen(50, 10);
    readoutPoint(0, 0);
    markCircle();
    EXPECT_EQ(chartPixel(234, 173), 2); // the centre dot
    EXPECT_EQ(pixelsOfColour(2), 1);

    readoutPoint(0.5, 0);
    markCircle();
    EXPECT_EQ(g.chart.circlePointCount, 450);
    EXPECT_EQ(pixelsOfColour(2), 1 + 450);
    EXPECT_EQ(chartPixel(350, 173), 2); // the last point, at the edge point
    EXPECT_EQ(chartPixel(118, 173), 2); // half round: the far side
    EXPECT_EQ(g.chart.circlePending, 0);
    const std::vector<uint8_t> drawn = chartArea();

    eraseLastCircle();
    EXPECT_EQ(pixelsOfColour(2), 1);
    EXPECT_EQ(chartPixel(234, 173), 2); // the centre dot stays
    eraseLastCircle();
    EXPECT_TRUE(chartArea() == drawn);
}

TEST(Circles, SecondPressOnTheCentreTakesTheDotOff) {
    test::ScriptedProgram prog;
    test::englishChartScreen(50, 10);
    const std::vector<uint8_t> empty = chartArea();
    readoutPoint(-0.25, 0.5);
    markCircle();
    EXPECT_EQ(pixelsOfColour(2), 1);
    markCircle();
    EXPECT_TRUE(chartArea() == empty);
    EXPECT_EQ(g.chart.circlePointCount, 0);
    EXPECT_EQ(g.chart.circlePending, 0);
}

// A circle around a point far off the chart (a start point near z = -1 can
// lie there) ends after a bounded number of points and draws nothing it
// could not take off again.
TEST(Circles, HugeRadiusIsDrawnWithBoundedPoints) {
    test::ScriptedProgram prog;
    test::englishChartScreen(50, 10);
    const std::vector<uint8_t> empty = chartArea();
    readoutPoint(1e12, 0);
    markCircle();
    readoutPoint(0, 0);
    markCircle();
    EXPECT_EQ(g.chart.circlePointCount, 90000);
    EXPECT_TRUE(chartArea() == empty);
    eraseLastCircle();
    EXPECT_TRUE(chartArea() == empty);

    // Differences beyond a double keep the radius of the last circle.
    readoutPoint(1e300, 1e300);
    markCircle();
    readoutPoint(-1e300, -1e300);
    markCircle();
    EXPECT_EQ(g.chart.circleRadius, 1e12);
    EXPECT_TRUE(chartArea() == empty);
}

TEST(MarkPoint, TogglesAtTheMarkPosition) {
    test::ScriptedProgram prog;
    test::englishChartScreen(50, 10);
    placeCursor();
    moveCursorRight(); // the mark position follows the cursor
    markPoint();
    EXPECT_EQ(chartPixel(235, 173), 15 ^ 10); // over the cursor
    markPoint();
    EXPECT_EQ(chartPixel(235, 173), 15);

    g.network.markX = 300.4; // between pixels: the nearest one
    g.network.markY = 100.6;
    markPoint();
    EXPECT_EQ(chartPixel(300, 101), 10);
    EXPECT_EQ(pixelsOfColour(10), 1);
}

// After an evaluation the mark goes on the network's end point, where the
// last arc point (colour 15) is.
TEST(MarkPoint, AfterAnEvaluationTogglesAtTheEndPoint) {
    test::ScriptedProgram prog;
    test::englishChartScreen(50, 10);
    g.network.pointsPerArc = g.network.drawnPointsPerArc = 20;
    g.network.nodeTable[0] = {0, 0, 1};                 // the start point at the centre
    g.network.elementTable[1] = {'L', 1, 'S', 0, 0, 0}; // 62.8 ohm at 10 MHz
    g.network.elementCount = g.network.evalLast = g.network.evalFirst = 1;
    evaluateCascade();
    const int x = static_cast<int>(std::lround(g.network.arcEndX));
    const int y = static_cast<int>(std::lround(g.network.arcEndY));
    ASSERT_EQ(chartPixel(x, y), 15);
    markPoint();
    EXPECT_EQ(chartPixel(x, y), 15 ^ 10);
    EXPECT_EQ(pixelsOfColour(10), 0);
}

TEST(EraseMarks, TogglesTheRecordedMarksOffAndOn) {
    test::ScriptedProgram prog;
    test::englishChartScreen(50, 10);
    auto& buffer = g.chart.markBuffer;
    buffer[0] = {10, 20};
    buffer[1] = {30, 40};
    buffer[2] = {50, 60};
    buffer[3] = {70, 80}; // beyond the count
    g.chart.markCount = 3;
    for (size_t k = 0; k < 3; ++k) {
        g.network.markX = buffer[k][0];
        g.network.markY = buffer[k][1];
        markPoint(); // as a run records them
    }
    const std::vector<uint8_t> recorded = chartArea();

    eraseMarks();
    EXPECT_EQ(pixelsOfColour(10), 0);
    EXPECT_EQ(g.network.markX, 50);
    EXPECT_EQ(g.network.markY, 60);
    EXPECT_EQ(g.chart.markCount, 3);
    eraseMarks();
    EXPECT_TRUE(chartArea() == recorded);
    EXPECT_EQ(chartPixel(30, 40), 10);
    EXPECT_EQ(chartPixel(70, 80), 0);
}

// A count beyond the buffer stops at its last entry.
TEST(EraseMarks, CountBeyondTheBufferStopsAtItsEnd) {
    test::ScriptedProgram prog;
    test::englishChartScreen(50, 10);
    auto& buffer = g.chart.markBuffer;
    for (auto& entry : buffer) entry = {5, 5};
    buffer.back() = {100, 200};
    g.chart.markCount = 1e9;
    eraseMarks();
    EXPECT_EQ(chartPixel(100, 200), 10);
    EXPECT_EQ(chartPixel(5, 5), 0); // put an even number of times
    EXPECT_EQ(g.network.markX, 100);
}

} // namespace
} // namespace velmora
