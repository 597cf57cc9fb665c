// The exclusive-or bookkeeping of the evaluation: whatever is evaluated, in
// whatever order and with whatever values, erasing every arc and the end
// mark gives back the chart beneath, pixel for pixel.

#include "network/arc_points.h"
#include "network/cascade.h"
#include "platform/screen.h"
#include "program/program.h"
#include "support/network_fixture.h"
#include "support/scripted.h"
#include "ui/screen_layout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <limits>
#include <random>
#include <vector>

namespace velmora {
namespace {

using test::ElementSpec;

// A chart of every colour under the arcs, so that a put at a wrong place or
// a missing erase shows as a changed pixel whatever the colour beneath.
std::vector<uint8_t> patternedChart(double pointsPerArc) {
    test::blankChart(50, 100, pointsPerArc);
    for (int y = 1; y <= 348; ++y)
        for (int x = 1; x <= 470; ++x)
            screenPixel(x, y) = static_cast<uint8_t>((x * 7 + y * 3) % 16);
    return test::screenPixels();
}

void eraseEverything() {
    if (g.network.nodeTable[1][node::drawn] == 1) toggleEndMark();
    for (int k = 1; k <= 8; ++k)
        if (g.network.nodeTable[static_cast<size_t>(k)][node::drawn] == 1) eraseArc(k);
}

const ElementSpec threeElements[] = {
    {'C', 47, 'P'},
    {'L', 0.12, 'S'},
    {'T', 0.25, '3', 60, 0.8, 0.5},
};

void buildThree() {
    test::setStart({0.45, -0.3});
    for (int k = 1; k <= 3; ++k) test::setElement(k, threeElements[k - 1]);
    test::evaluateFrom(1);
}

TEST(Cascade, FirstEvaluationDrawsTheArcsAndTheEndMark) {
    test::ScriptedProgram prog;
    test::blankChart(50, 100, 20);
    test::setStart({0, 0});
    test::setElement(1, {'L', 0.0796, 'S'});
    test::evaluateFrom(1);
    EXPECT_EQ(g.network.nodeTable[1][node::drawn], 1);
    EXPECT_EQ(g.network.drawnPointsPerArc, 20);
    const double x = g.network.arcEndX, y = g.network.arcEndY;
    EXPECT_EQ(g.network.markX, x);
    EXPECT_EQ(g.network.markY, y);
    setChartViewport();
    for (const auto& [dx, dy] : {std::pair{-1, -1}, {1, 1}, {-1, 1}, {1, -1}})
        EXPECT_EQ(readPixel(x + dx, y + dy), 14);
    EXPECT_EQ(readPixel(x, y), 15);
}

TEST(Cascade, AnUnchangedNetworkEvaluatedAgainLeavesTheScreenAsItWas) {
    test::ScriptedProgram prog;
    patternedChart(20);
    buildThree();
    const auto once = test::screenPixels();
    test::evaluateFrom(1);
    EXPECT_EQ(test::screenPixels(), once);
}

TEST(Cascade, OnlyElementsFromTheFirstChangedOneAreRedone) {
    test::ScriptedProgram prog;
    patternedChart(20);
    buildThree();
    const Complex node1 = test::nodeGamma(1);
    const auto arc1 = g.network.arcPixels[1];
    // Element 1 changed in the table only: an evaluation from 2 must not see it.
    g.network.elementTable[1][field::value] = 120;
    g.network.elementTable[2][field::value] = 0.2;
    test::evaluateFrom(2);
    EXPECT_EQ(test::nodeGamma(1).re, node1.re);
    EXPECT_EQ(test::nodeGamma(1).im, node1.im);
    EXPECT_EQ(g.network.arcPixels[1], arc1);
    // What is on the screen is the old element 1 and the new 2 and 3.
    const auto partial = test::screenPixels();
    test::ScriptedProgram fresh;
    patternedChart(20);
    buildThree();
    g.network.elementTable[2][field::value] = 0.2;
    test::evaluateFrom(2);
    EXPECT_EQ(test::screenPixels(), partial);
}

TEST(Cascade, MorePointsPerArcWhileEmptyLeavesNoStrayPixel) {
    test::ScriptedProgram prog;
    const auto chart = patternedChart(20);
    test::setStart({0.1, 0.2});
    g.network.pointsPerArc = g.chart.cfgPointsPerArc = 50; // no elements: nothing evaluated
    test::setElement(1, {'C', 33, 'S'});
    test::evaluateFrom(1);
    g.network.elementTable[1][field::value] = 39;
    test::evaluateFrom(1);
    eraseEverything();
    EXPECT_EQ(test::screenPixels(), chart);
}

TEST(Cascade, StartOnTheOpenOrShortCircuitIsMovedInsideForTheTransformsOnly) {
    for (const double re : {1.0, -1.0}) {
        test::ScriptedProgram prog;
        test::blankChart(50, 100, 20);
        test::setStart({re, 0});
        test::setElement(1, {'Z', 25, 'S', 10});
        test::evaluateFrom(1);
        EXPECT_EQ(test::nodeGamma(0).re, re); // the start point itself stays
        EXPECT_TRUE(std::isfinite(test::nodeGamma(1).re)) << re;
        EXPECT_TRUE(std::isfinite(test::nodeGamma(1).im)) << re;
    }
}

TEST(Cascade, AFractionalPointCountDrawsWholePointsEndingAtFullSize) {
    for (const double points : {5.5, 5.4, 0.2, 1e9}) {
        test::ScriptedProgram prog;
        const auto chart = patternedChart(points);
        test::setStart({0, 0});
        test::setElement(1, {'Z', 50, 'S', 0});
        test::evaluateFrom(1);
        const int n = arcPointCount(points);
        EXPECT_EQ(n, points == 5.5 ? 6 : points == 5.4 ? 5 : points < 1 ? 1 : 100) << points;
        EXPECT_NEAR(test::nodeGamma(1).re, 1.0 / 3, 1e-12) << points; // full size
        g.network.elementTable[1][field::value] = 75;
        test::evaluateFrom(1);
        eraseEverything();
        EXPECT_EQ(test::screenPixels(), chart) << points;
    }
}

// Singular and damaged elements: the evaluation completes, the elements after
// them are still evaluated, and every pixel drawn is recorded.
const ElementSpec hostileElements[] = {
    {'C', 0, 'S'},                           // series C of nothing: divides by zero
    {'L', 0, 'P'},                           // parallel L of nothing
    {'T', 1, '0', 50, 0, 0},                 // velocity factor 0
    {'T', 1, '2', 0, 1, 0},                  // line impedance 0
    {'T', 299.792 / 100 / 4, '0', 80, 1, 0}, // a quarter wave: tanh is infinite
    {'T', 1e4, '3', 50, 1, 500},             // loss beyond the exponential's range
    {'Z', 1e300, 'S', -1e300},               // overflow
    {'L', 1e-300, 'S'},
    {'Z', -50, 'S', 0}, // negative R: the output far outside the chart
    {'Z', std::numeric_limits<double>::quiet_NaN(), 'P', 1},
    {'T', 0.3, 'S', 50, 1, 0}, // damaged: a line with a lumped connection
    {'Q', 5, 'X'},             // damaged: codes of nothing
};

TEST(Cascade, CodesThatAreNoCharacterPassThePointThrough) {
    for (const double code : {1e300, -1.0, 300.0, std::numeric_limits<double>::quiet_NaN()}) {
        test::ScriptedProgram prog;
        const auto chart = patternedChart(21);
        test::setStart({0.2, 0.1});
        test::setElement(1, {'L', 0.05, 'S'});
        test::setElement(2, {'T', 0.3, '0', 50, 1, 0});
        g.network.elementTable[2][field::kindCode] = code;
        g.network.elementTable[2][field::connectionCode] = code;
        test::setElement(3, {'C', 20, 'P'});
        test::evaluateFrom(1);
        EXPECT_EQ(test::nodeGamma(2).re, test::nodeGamma(1).re) << code;
        EXPECT_EQ(test::nodeGamma(2).im, test::nodeGamma(1).im) << code;
        eraseEverything();
        EXPECT_EQ(test::screenPixels(), chart) << code;
    }
}

TEST(Cascade, SingularAndDamagedElementsLeaveNoTrace) {
    for (const ElementSpec& bad : hostileElements) {
        test::ScriptedProgram prog;
        const auto chart = patternedChart(21); // odd: points piled on one pixel still show
        test::setStart({0.2, 0.1});
        test::setElement(1, {'L', 0.05, 'S'});
        test::setElement(2, bad);
        test::setElement(3, {'C', 20, 'P'});
        test::evaluateFrom(1);
        EXPECT_EQ(g.network.nodeTable[3][node::drawn], 1) << bad.kind << bad.connection;
        g.network.elementTable[1][field::value] = 0.07; // everything again, over the old arcs
        test::evaluateFrom(1);
        eraseEverything();
        EXPECT_EQ(test::screenPixels(), chart) << bad.kind << bad.connection << bad.value;
    }
}

TEST(Cascade, AnOutputFarOutsideTheChartDrawsNothingThere) {
    test::ScriptedProgram prog;
    const auto chart = patternedChart(20);
    test::setStart({0, 0});
    test::setElement(1, {'Z', -99.9, 'S', 3}); // z close to -1: Γ huge
    test::evaluateFrom(1);
    EXPECT_GT(std::hypot(test::nodeGamma(1).re, test::nodeGamma(1).im), 10);
    const auto drawn = test::screenPixels();
    for (size_t i = 0; i < drawn.size(); ++i) {
        const int x = static_cast<int>(i) % 640, y = static_cast<int>(i) / 640;
        if (x < 1 || x > 470 || y < 1 || y > 348) {
            ASSERT_EQ(drawn[i], chart[i]) << x << "," << y;
        }
    }
    eraseEverything();
    EXPECT_EQ(test::screenPixels(), chart);
}

// Random networks, random changes from random elements, changes of the point
// count followed by a full evaluation, as every caller does: erasing all
// gives back the chart.
TEST(Cascade, RandomEditsAlwaysEraseToTheBareChart) {
    std::mt19937 chance(20261222);
    auto uniform = [&](double lo, double hi) {
        return std::uniform_real_distribution<double>(lo, hi)(chance);
    };
    const char kinds[] = {'Z', 'L', 'C', 'T'};
    for (int round = 0; round < 40; ++round) {
        test::ScriptedProgram prog;
        const auto chart = patternedChart(20);
        test::setStart({uniform(-0.9, 0.9), uniform(-0.9, 0.9)});
        for (int step = 0; step < 30; ++step) {
            const int count = static_cast<int>(g.network.elementCount);
            const int action = static_cast<int>(chance() % 4);
            if (action == 0 && count < 8) {
                const char kind = kinds[chance() % 4];
                const char conn = kind == 'T' ? static_cast<char>('0' + chance() % 5)
                                              : (chance() % 2 ? 'S' : 'P');
                test::setElement(count + 1, {kind, uniform(-2, 60), conn, uniform(-10, 120),
                                             uniform(-0.2, 1.2), uniform(-1, 3)});
                test::evaluateFrom(count + 1);
            } else if (action == 1 && count > 0) {
                const int k = 1 + static_cast<int>(chance() % static_cast<unsigned>(count));
                g.network.elementTable[static_cast<size_t>(k)][field::value] *= uniform(0.5, 1.5);
                test::evaluateFrom(k);
            } else if (action == 2) {
                g.network.pointsPerArc = g.chart.cfgPointsPerArc = uniform(1, 100);
                if (count > 0) test::evaluateFrom(1);
            } else {
                g.network.f0MHz = uniform(1, 500);
                if (count > 0) test::evaluateFrom(1);
            }
        }
        eraseEverything();
        ASSERT_EQ(test::screenPixels(), chart) << "round " << round;
    }
}

} // namespace
} // namespace velmora
