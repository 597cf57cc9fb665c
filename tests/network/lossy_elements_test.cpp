// L and C elements with a quality factor in the cascade: every arc point
// against the textbook impedance of the part grown to that fraction with its
// Q fixed (ωL/Q + jωL, 1/(ωCQ) + 1/(jωC), their admittance in parallel),
// computed here with std::complex; the element's output without drawing
// against its arc's last point, to the last bit.

#include "network/element_kinds.h"
#include "network/element_output.h"
#include "network/element_setting.h"
#include "program/program.h"
#include "support/network_fixture.h"
#include "support/scripted.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <cstddef>
#include <limits>

namespace velmora {
namespace {

using cplx = std::complex<double>;
using test::ElementSpec;

constexpr double programPi = 3.1415927;

struct LossyCase {
    const char* name;
    double z0;
    Complex gammaIn;
    ElementSpec element;
    double q;
};

const LossyCase lossyCases[] = {
    {"series L of Q 40", 50, {0.1, -0.5}, {'L', 0.08, 'S'}, 40},
    {"parallel L of Q 25", 75, {0.4, 0.2}, {'L', 0.3, 'P'}, 25},
    {"series C of Q 200", 50, {-0.2, -0.2}, {'C', 6.8, 'S'}, 200},
    {"parallel C of Q 15", 50, {0.6, 0}, {'C', 33, 'P'}, 15},
    {"negative L of Q 2 (the loss stays positive)", 50, {0.3, 0.3}, {'L', -0.05, 'S'}, 2},
    {"parallel C of Q 0.5 from the centre", 50, {0, 0}, {'C', 10, 'P'}, 0.5},
};

// The design frequency and frequencies a sweep steps through.
const double frequenciesMHz[] = {100, 14.2, 433, 2450};

// Γ of the element of case c at fraction s of its size, at f MHz: s times
// its impedance in series, s times its admittance in parallel, the loss
// resistance in proportion.
cplx closedForm(const LossyCase& c, double fMHz, double s) {
    const double omega = 2 * programPi * fMHz * 1e6;
    const ElementSpec& e = c.element;
    const double x = e.kind == 'L' ? omega * e.value * 1e-6 : -1 / (omega * e.value * 1e-12);
    const cplx whole(std::fabs(x) / c.q, x);
    const cplx gIn(c.gammaIn.re, c.gammaIn.im);
    const cplx zIn = c.z0 * (1.0 + gIn) / (1.0 - gIn);
    const cplx z = e.connection == 'S' ? zIn + s * whole : 1.0 / (1.0 / zIn + s / whole);
    const cplx zn = z / c.z0;
    return (zn - 1.0) / (zn + 1.0);
}

void build(const LossyCase& c, double fMHz, int points) {
    test::blankChart(c.z0, fMHz, points);
    test::setStart(c.gammaIn);
    test::setElement(1, c.element);
    g.network.elementTable[1][field::spare3] = c.q;
    test::evaluateFrom(1);
}

TEST(LossyElements, EveryArcPointIsThePartGrownWithItsQFixed) {
    constexpr int points = 10;
    for (const LossyCase& c : lossyCases) {
        for (const double f : frequenciesMHz) {
            SCOPED_TRACE(testing::Message() << c.name << " at " << f << " MHz");
            test::ScriptedProgram prog;
            build(c, f, points);
            const cplx end = closedForm(c, f, 1);
            EXPECT_NEAR(test::nodeGamma(1).re, end.real(), 1e-12);
            EXPECT_NEAR(test::nodeGamma(1).im, end.imag(), 1e-12);
            for (int t = 1; t <= points; ++t) {
                const cplx want = closedForm(c, f, static_cast<double>(t) / points);
                const auto& arc = g.network.arcPixels[1];
                EXPECT_NEAR(arc[static_cast<size_t>(2 * t)], 232 * want.real() + 234, 1e-9) << t;
                EXPECT_NEAR(arc[static_cast<size_t>(2 * t + 1)], -want.imag() * 172 + 173, 1e-9)
                    << t;
            }
        }
    }
}

// What a sweep step or the band objective computes without drawing is the
// arc's last point, bit for bit, at any points per arc; with the quality
// left out it is not.
TEST(LossyElements, TheOutputWithoutDrawingIsTheArcsLastPointToTheBit) {
    for (const LossyCase& c : lossyCases) {
        for (const int points : {1, 7, 100}) {
            SCOPED_TRACE(testing::Message() << c.name << ", " << points << " points");
            test::ScriptedProgram prog;
            build(c, 144, points);
            const ElementOutput output =
                elementOutputOf(elementKindOfLetter(c.element.kind), c.element.connection);
            ElementParts parts{c.element.value, 0, 0, 0, c.element.connection, c.q};
            const Complex in = offOpenAndShort(c.gammaIn);
            const Complex out = output(parts, in, currentElementSetting());
            EXPECT_EQ(out.re, test::nodeGamma(1).re);
            EXPECT_EQ(out.im, test::nodeGamma(1).im);
            parts.quality = 0;
            const Complex ideal = output(parts, in, currentElementSetting());
            EXPECT_NE(ideal.re, out.re);
        }
    }
}

// A Q that is no positive finite number is an ideal part, and a Z element
// has no Q whatever its spare3 holds: the arc is exactly the one without.
TEST(LossyElements, NoFiniteQualityDrawsExactlyTheIdealArc) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const ElementSpec elements[] = {
        {'L', 0.08, 'S'}, {'C', 33, 'P'}, {'Z', 20, 'S', 15}, {'Z', 80, 'P', -30}};
    for (const ElementSpec& e : elements) {
        test::ScriptedProgram prog;
        const LossyCase ideal{"ideal", 50, {0.2, -0.3}, e, 0};
        build(ideal, 100, 20);
        const auto idealArc = g.network.arcPixels[1];
        for (const double q : {-5.0, nan, inf, e.kind == 'Z' ? 30.0 : 0.0}) {
            SCOPED_TRACE(testing::Message() << e.kind << e.connection << " Q " << q);
            LossyCase c = ideal;
            c.q = q;
            test::ScriptedProgram again;
            build(c, 100, 20);
            EXPECT_EQ(g.network.arcPixels[1], idealArc);
        }
    }
}

// A series C of 0 pF and a parallel L of 0 uH with a Q: an infinite
// reactance with an infinite loss resistance beside it is the open circuit
// still, and the parallel L the short, as the ideal parts give.
TEST(LossyElements, SingularPartsWithAQTakeTheIdealLimits) {
    const LossyCase cases[] = {
        {"series C of 0 pF", 50, {0.3, -0.2}, {'C', 0, 'S'}, 30},
        {"parallel L of 0 uH", 50, {0.3, -0.2}, {'L', 0, 'P'}, 30},
    };
    for (const LossyCase& c : cases) {
        SCOPED_TRACE(c.name);
        test::ScriptedProgram prog;
        LossyCase ideal = c;
        ideal.q = 0;
        build(ideal, 100, 5);
        const Complex idealEnd = test::nodeGamma(1);
        test::ScriptedProgram again;
        build(c, 100, 5);
        EXPECT_EQ(test::nodeGamma(1).re, idealEnd.re);
        EXPECT_EQ(test::nodeGamma(1).im, idealEnd.im);
        EXPECT_EQ(std::fabs(idealEnd.re), 1);
    }
}

} // namespace
} // namespace velmora
