// Recording the end point of a run: the colour test, the entries as 16-bit
// pixels, the warnings near the end of the buffer and the full buffer.

#include "analysis/mark_recording.h"
#include "analysis/run_fixture.h"
#include "platform/screen.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace velmora {
namespace {

using test::cells;
using test::chartPixel;
using test::RunSession;

void markPositionAt(double x, double y) {
    g.network.markX = x;
    g.network.markY = y;
}

// The pixel under the end point after the evaluation's exclusive-or put of
// colour 15: 15 on black, 5 on a mark, 7 on the chart grid's colour 8.
TEST(RecordEndPointMark, ColourOfThePixelDecidesWhetherItIsRecorded) {
    struct Case {
        int colour;
        bool recorded;
    };
    for (const Case c :
         {Case{0, false}, Case{5, false}, Case{7, false}, Case{8, true}, Case{15, true}}) {
        RunSession run("");
        drawPixel(100, 50, c.colour);
        markPositionAt(100, 50);
        EXPECT_FALSE(recordEndPointMark());
        EXPECT_EQ(g.chart.markCount, c.recorded ? 1 : 0) << c.colour;
        EXPECT_EQ(chartPixel(100, 50), c.recorded ? c.colour ^ 10 : c.colour) << c.colour;
        if (c.recorded) {
            EXPECT_EQ(g.chart.markBuffer[0][0], 100);
            EXPECT_EQ(g.chart.markBuffer[0][1], 50);
        }
    }
}

// Outside the chart the pixel reads -1: the position is recorded, halves
// rounded to even, and nothing is drawn. A position no 16-bit entry can
// hold (what a singular element value can leave) is not recorded at all.
TEST(RecordEndPointMark, OffChartPositionsAreRecordedWhereAnEntryHoldsThem) {
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    constexpr double inf = std::numeric_limits<double>::infinity();
    struct Case {
        double x, y;
        bool recorded;
        int16_t entryX, entryY;
    };
    const Case cases[] = {
        {-5, 100, true, -5, 100},
        {1000.5, -3.5, true, 1000, -4},
        {-32768, 32767.4, true, -32768, 32767},
        {32767.5, 0, false, 0, 0},
        {-32768.6, 0, false, 0, 0},
        {1e300, 10, false, 0, 0},
        {10, -inf, false, 0, 0},
        {nan, 10, false, 0, 0},
        {10, nan, false, 0, 0},
    };
    for (const Case& c : cases) {
        RunSession run("");
        const std::vector<uint8_t> screen = g.platform.screen.pixels;
        markPositionAt(c.x, c.y);
        EXPECT_FALSE(recordEndPointMark());
        EXPECT_EQ(g.chart.markCount, c.recorded ? 1 : 0) << c.x << " " << c.y;
        if (c.recorded) {
            EXPECT_EQ(g.chart.markBuffer[0][0], c.entryX);
            EXPECT_EQ(g.chart.markBuffer[0][1], c.entryY);
        }
        EXPECT_TRUE(g.platform.screen.pixels == screen);
    }
}

// A beep at the 4000th, 4500th and 4999th mark; the 5000th is recorded and
// drawn, then the message stands two seconds in colour 12 and the run is
// told to end.
TEST(RecordEndPointMark, WarnsNearTheEndAndReportsTheFullBuffer) {
    RunSession run("");
    std::vector<int> beepsAt;
    for (int k = 0; k < markBufferCapacity; ++k) {
        const int x = 10 + k % 400;
        const int y = 10 + k / 400;
        drawPixel(x, y, 15); // the end point's arc point
        markPositionAt(x, y);
        const size_t traced = run.trace().size();
        const bool full = recordEndPointMark();
        EXPECT_EQ(full, k == markBufferCapacity - 1);
        if (run.trace().size() > traced) beepsAt.push_back(k + 1);
    }
    EXPECT_EQ(beepsAt, (std::vector<int>{4000, 4500, 4999, 5000}));
    EXPECT_EQ(run.trace(), (std::vector<std::string>{"beep", "beep", "beep", "beep", "wait 2"}));
    EXPECT_EQ(g.chart.markCount, markBufferCapacity);
    EXPECT_EQ(g.chart.markBuffer[4999][0], 10 + 4999 % 400);
    EXPECT_EQ(g.chart.markBuffer[4999][1], 10 + 4999 / 400);
    EXPECT_EQ(chartPixel(10 + 4999 % 400, 10 + 4999 / 400), 15 ^ 10);
    EXPECT_EQ(g.chart.markBuffer[markBufferCapacity][0], 0); // the spare row
    EXPECT_EQ(cells(23, 60, 19), "    Buffer full    ");
    std::vector<int> colours(16);
    for (int y = 14 * 22; y < 14 * 23; ++y)
        for (int x = 8 * 59; x < 8 * 78; ++x) ++colours[screenPixel(x, y)];
    EXPECT_GT(colours[12], 0); // the message in colour 12 alone
    EXPECT_EQ(colours[0] + colours[12], 8 * 19 * 14);
    EXPECT_EQ(g.platform.text.colour, 15);
}

} // namespace
} // namespace velmora
