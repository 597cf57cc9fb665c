// Element values where the fixed formulas give no number: each evaluation
// takes the formula's limit (an open or a short circuit, nothing added, a
// quarter-wave transform), and no node is ever left a NaN.

#include "network/line_elements.h"
#include "program/program.h"
#include "support/network_fixture.h"
#include "support/scripted.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <limits>
#include <numbers>
#include <vector>

namespace velmora {
namespace {

using test::ElementSpec;

constexpr double inf = std::numeric_limits<double>::infinity();
constexpr Complex input{0.3, -0.2}; // the start point of every case
constexpr Complex open{1, 0};
constexpr Complex shorted{-1, 0};

// Γ of z at Z0 = 50.
Complex gammaOf(double rOhm, double xOhm) {
    const double r = rOhm / 50, x = xOhm / 50;
    const double q = (r + 1) * (r + 1) + x * x;
    return {(r * r + x * x - 1) / q, 2 * x / q};
}

void expectNoNaNNode() {
    for (size_t k = 0; k <= 8; ++k) {
        EXPECT_FALSE(std::isnan(g.network.nodeTable[k][node::gammaRe])) << "node " << k;
        EXPECT_FALSE(std::isnan(g.network.nodeTable[k][node::gammaIm])) << "node " << k;
    }
}

TEST(SingularValues, EveryElementTakesItsLimit) {
    struct Case {
        const char* what;
        ElementSpec element;
        Complex end;
        double tolerance;
    };
    const std::vector<Case> cases{
        // Lumped: Z0 = 50 ohm, f0 = 100 MHz.
        {"series C of 0 pF: an open", {'C', 0, 'S'}, open, 0},
        {"series C of 1e-320 pF", {'C', 1e-320, 'S'}, open, 0},
        {"series L of 1e300 uH", {'L', 1e300, 'S'}, open, 1e-15},
        {"series Z of infinite R", {'Z', inf, 'S', 10}, open, 0},
        {"series Z of infinite negative X", {'Z', 20, 'S', -inf}, open, 0},
        {"series Z of 1e300 ohm both", {'Z', 1e300, 'S', 1e300}, open, 1e-15},
        {"series L of 0: nothing", {'L', 0, 'S'}, input, 1e-12},
        {"series Z of 0: nothing", {'Z', 0, 'S', 0}, input, 1e-12},
        {"shunt L of 0 uH: a short", {'L', 0, 'P'}, shorted, 0},
        {"shunt L of 1e-320 uH", {'L', 1e-320, 'P'}, shorted, 0},
        {"shunt C of 1e300 pF", {'C', 1e300, 'P'}, shorted, 1e-15},
        {"shunt C of 0: nothing", {'C', 0, 'P'}, input, 1e-12},
        {"shunt Z of infinite R", {'Z', inf, 'P', 0}, input, 1e-12},
        {"shunt Z of infinite X", {'Z', 30, 'P', inf}, input, 1e-12},
        // Lines: ℓ, connection, Zl, vf, loss.
        {"section of no length", {'T', 0, '0', 75, 1, 0}, input, 1e-12},
        {"section of no length and vf 0", {'T', 0, '0', 75, 0, 0}, input, 1e-12},
        {"section of Zl 0: a short", {'T', 0.4, '0', 0, 1, 0}, shorted, 0},
        {"section of Zl 0 and no length", {'T', 0, '0', 0, 1, 0}, input, 1e-12},
        {"section beyond the exponential's range: Zl",
         {'T', 1e4, '0', 75, 1, 100},
         gammaOf(75, 0),
         1e-12},
        {"lossy section of vf 0: Zl", {'T', 1, '0', 75, 0, 1}, gammaOf(75, 0), 1e-12},
        {"series open stub of no length: an open", {'T', 0, '1', 60, 1, 0}, open, 1e-9},
        {"parallel shorted stub of no length: a short", {'T', 0, '4', 60, 1, 0}, shorted, 1e-9},
        {"series shorted stub of Zl 0: nothing", {'T', 0.4, '2', 0, 1, 0}, input, 1e-12},
        {"series open stub of Zl 0: nothing", {'T', 0.4, '1', 0, 1, 0}, input, 1e-12},
        {"parallel open stub of Zl 0: a short", {'T', 0.4, '3', 0, 1, 0}, shorted, 1e-12},
        {"parallel shorted stub of Zl 0: a short", {'T', 0.4, '4', 0, 1, 0}, shorted, 1e-12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::ScriptedProgram prog;
        test::blankChart(50, 100, 20);
        test::setStart(input);
        test::setElement(1, c.element);
        // A second element behind it still sees a number.
        test::setElement(2, {'L', 0.05, 'S'});
        test::evaluateFrom(1);
        expectNoNaNNode();
        const Complex end = test::nodeGamma(1);
        EXPECT_NEAR(end.re, c.end.re, c.tolerance);
        EXPECT_NEAR(end.im, c.end.im, c.tolerance);
        for (int t = 1; t <= 20; ++t)
            EXPECT_TRUE(std::isfinite(g.network.arcPixels[1][static_cast<size_t>(2 * t)])) << t;
    }
}

// Where no limit exists (a negative resistance that lands on z = −1, a
// lossless line of infinite electrical length) the arc stays where it was
// and the network behind goes on from there.
TEST(SingularValues, APointWithoutALimitKeepsTheArcWhereItWas) {
    // From z = 1 exactly: -2 in series is z = −1; 1e307 m at a velocity
    // factor of 1e-10 is an infinite electrical length.
    const ElementSpec cases[] = {{'Z', -100, 'S', 0}, {'T', 1e307, '0', 60, 1e-10, 0}};
    for (const ElementSpec& e : cases) {
        SCOPED_TRACE(e.kind);
        test::ScriptedProgram prog;
        test::blankChart(50, 100, 1);
        test::setStart({0, 0});
        test::setElement(1, {'Z', 0, 'S', 0});
        test::setElement(2, e);
        test::setElement(3, {'C', 30, 'P'});
        test::evaluateFrom(1);
        expectNoNaNNode();
        EXPECT_EQ(test::nodeGamma(2).re, test::nodeGamma(1).re);
        EXPECT_EQ(test::nodeGamma(2).im, test::nodeGamma(1).im);
        EXPECT_NE(test::nodeGamma(3).im, 0); // the shunt C moved it on
    }
}

// A lossless line at its quarter wave, where tanh's denominator is exactly 0:
// tanh is its pole and the line inverts the load, z' = zl²/z.
TEST(SingularValues, AQuarterWaveLineInvertsTheLoad) {
    LineConstants line;
    line.beta = 1;
    line.zl = 1.5;
    const Complex t = lineTanh(line, std::numbers::pi / 2);
    EXPECT_TRUE(std::isinf(t.re) || std::isinf(t.im));
    const Complex zn{0.4, -0.3};
    const Complex w = lineInput(zn, t);
    EXPECT_NEAR(w.re, 0.4 / 0.25, 1e-15);
    EXPECT_NEAR(w.im, 0.3 / 0.25, 1e-15);
    EXPECT_EQ(lineInput({0, 0}, t).re, inf);
}

} // namespace
} // namespace velmora
