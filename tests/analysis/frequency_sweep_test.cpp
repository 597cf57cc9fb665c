// The frequency sweep: the stop rule on the accumulated frequency, the marks
// and their counter, ESC, f0 = 0 on the way, the full buffer, and the
// screen, f0 and points per arc put back on every way out.

#include "analysis/frequency_sweep.h"
#include "analysis/run_fixture.h"
#include "network/network_state.h"
#include "support/network_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace velmora {
namespace {

using test::cells;
using test::chartArea;
using test::RunSession;

// A series L of l uH from the start point, evaluated as the screen shows it.
void seriesInductor(Complex start, double l) {
    test::setStart(start);
    test::setElement(1, {'L', l, 'S'});
    test::evaluateFrom(1);
}

std::string answers(const std::string& start, const std::string& stop, const std::string& step) {
    return start + "{Enter}" + stop + "{Enter}" + step + "{Enter}";
}

// The frequency of every pass, taken at its key check.
std::vector<double> sweptFrequencies(RunSession& run) {
    std::vector<double> frequencies;
    run.onCheck([&] { frequencies.push_back(g.network.f0MHz); });
    runFrequencySweep();
    return frequencies;
}

TEST(FrequencySweep, NoPassWhenTheStartIsBeyondTheStopAndEverythingComesBack) {
    struct Case {
        const char *start, *stop, *step;
    };
    for (const Case c : {Case{"5", "1", "1"}, Case{"1", "5", "-1"}}) {
        RunSession run(answers(c.start, c.stop, c.step));
        seriesInductor({0.2, -0.1}, 0.05);
        g.chart.markCount = 7; // left by an earlier run
        const std::vector<uint8_t> chart = chartArea();
        const std::vector<uint8_t> prompt = test::promptAreaPixels();

        EXPECT_TRUE(sweptFrequencies(run).empty()) << c.start;
        EXPECT_EQ(g.chart.markCount, 0);
        EXPECT_EQ(g.network.f0MHz, 100);
        EXPECT_EQ(g.network.pointsPerArc, 20);
        EXPECT_EQ(g.network.drawnPointsPerArc, 20); // redrawn with the full arcs
        EXPECT_TRUE(chartArea() == chart);          // the cursor is back, no mark
        EXPECT_TRUE(test::promptAreaPixels() == prompt);
        EXPECT_EQ(cells(24, 60, 19), std::string(19, ' '));
        EXPECT_EQ(cells(2, 60, 16), "    100.0000 MHz");
    }
}

// The limit is compared with the sum of the steps: 1 + 0.1 + ... reaches
// 2.000000000000001 at the tenth addition, so 2 itself is never evaluated.
TEST(FrequencySweep, PassesFollowTheAccumulatedFrequency) {
    struct Case {
        const char *start, *stop, *step;
        size_t passes;
        double last;
    };
    const Case cases[] = {
        {"1", "2", "0.1", 10, 1.9},
        {"5", "5", "1", 1, 5},
        {"2", "1", "-0.25", 5, 1},
        {"-2", "3", "2.5", 3, 3},
    };
    for (const Case& c : cases) {
        RunSession run(answers(c.start, c.stop, c.step));
        seriesInductor({0, 0}, 0.05);
        const std::vector<double> swept = sweptFrequencies(run);
        ASSERT_EQ(swept.size(), c.passes) << c.start << " " << c.stop << " " << c.step;
        EXPECT_NEAR(swept.back(), c.last, 1e-9);
        EXPECT_EQ(g.network.f0MHz, 100);
    }
}

// Frequencies so close that the end point stays on one pixel: one mark, one
// entry, and the counter K stays at 2 after the first.
TEST(FrequencySweep, SecondHitOfAPixelIsNotRecordedAndKStays) {
    RunSession run(answers("1", "1.0025", "0.001"));
    seriesInductor({0.3, 0.2}, 1e-6);
    std::vector<std::string> counter;
    run.onCheck([&] { counter.push_back(cells(23, 67, 3)); });
    runFrequencySweep();
    EXPECT_EQ(counter, (std::vector<std::string>{" 1 ", " 2 ", " 2 "}));
    EXPECT_EQ(g.chart.markCount, 1);
    // The entry is the end point's pixel: 232 * 0.3 + 234 and -0.2 * 172 + 173.
    EXPECT_EQ(g.chart.markBuffer[0][0], 304);
    EXPECT_EQ(g.chart.markBuffer[0][1], 139);
}

// ESC is looked for after every frequency; other keys are taken and dropped.
TEST(FrequencySweep, EscStopsAfterTheCurrentFrequencyOtherKeysDoNothing) {
    RunSession run(answers("1", "1000", "1") + "{Idle 2}q{Esc}");
    seriesInductor({0, 0}, 0.05);
    const std::vector<uint8_t> prompt = test::promptAreaPixels();
    const std::vector<double> swept = sweptFrequencies(run);
    // Two empty checks, q, the idle poll between the keys, then ESC.
    EXPECT_EQ(swept, (std::vector<double>{1, 2, 3, 4, 5}));
    EXPECT_EQ(g.network.f0MHz, 100);
    EXPECT_EQ(g.network.pointsPerArc, 20);
    EXPECT_TRUE(test::promptAreaPixels() == prompt);
    EXPECT_EQ(g.shell.quitConfirmed, 0);
}

// At f0 = 0 the f0 question comes up, and its answer is where the sweep goes
// on from.
TEST(FrequencySweep, ZeroFrequencyAsksAndTheSweepGoesOnFromTheAnswer) {
    RunSession run(answers("-1", "1", "1") + "0.5{Enter}");
    seriesInductor({0, 0}, 0.05);
    std::vector<double> swept;
    std::vector<std::string> f0Row;
    run.onCheck([&] {
        swept.push_back(g.network.f0MHz);
        f0Row.push_back(cells(2, 60, 11));
    });
    runFrequencySweep();
    EXPECT_EQ(swept, (std::vector<double>{-1, 0.5}));
    ASSERT_EQ(f0Row.size(), 2u);
    EXPECT_EQ(f0Row[1], "f0(MHz)=0.5");
    EXPECT_EQ(g.network.f0MHz, 100);
}

// A long line behind a series L: the end point spirals out with frequency and
// lands on a new pixel almost every step, until the 5000th mark.
TEST(FrequencySweep, StopsAtTheFullBufferAfterThreeWarnings) {
    RunSession run(answers("1", "100", "0.005"));
    test::setStart({0, 0});
    test::setElement(1, {'L', 0.5, 'S'});
    test::setElement(2, {'T', 60, '0', 50, 1, 0});
    test::evaluateFrom(1);
    std::vector<std::string> beepsAt;
    run.onCheck([&] {
        if (run.trace().size() > beepsAt.size())
            beepsAt.push_back(std::to_string(static_cast<int>(g.chart.markCount)));
    });
    runFrequencySweep();
    EXPECT_EQ(beepsAt, (std::vector<std::string>{"4000", "4500", "4999"}));
    EXPECT_EQ(run.trace(), (std::vector<std::string>{"beep", "beep", "beep", "beep", "wait 2"}));
    EXPECT_EQ(g.chart.markCount, 5000);
    EXPECT_LT(run.host().checkCount(), 19800); // stopped well before 100 MHz
    EXPECT_EQ(g.network.f0MHz, 100);
    EXPECT_EQ(g.network.pointsPerArc, 20);
}

} // namespace
} // namespace velmora
