// Closed-form matching: the textbook L-network, how many solutions each kind
// of load has, the stub and quarter-wave lengths against the textbook
// formulas, and every solution put into the tables and evaluated by the
// program's own cascade, which must end on the chart centre.

#include "network/match_synthesis.h"
#include "program/program.h"
#include "support/network_fixture.h"
#include "support/scripted.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <numbers>
#include <string>

namespace velmora {
namespace {

using cplx = std::complex<double>;

constexpr double programPi = 3.1415927;
constexpr double lightSpeed = 299.792;
constexpr double pi = std::numbers::pi;

Complex gammaOf(cplx zOhm, double z0) {
    const cplx g = (zOhm - z0) / (zOhm + z0);
    return {g.real(), g.imag()};
}

MatchProblem problem(Complex gamma, double z0, double f0) {
    return {gamma, z0, f0, lightSpeed, programPi};
}

// The solution in rows 1 and 2 (or 1 alone), evaluated from the load at
// full precision: |Γ| at the output of its last element.
double endMagnitude(const MatchProblem& p, const MatchSolution& s) {
    test::ScriptedProgram prog;
    test::blankChart(p.z0Ohm, p.f0MHz, 20);
    test::setStart(p.startGamma);
    for (int k = 1; k <= s.elementCount; ++k) {
        const MatchElement& e = s.elements[static_cast<size_t>(k - 1)];
        test::setElement(k, {static_cast<char>(e.kindCode), e.value,
                             static_cast<char>(e.connectionCode), e.impedanceParam,
                             e.velocityFactor, e.attenuationDbPerM});
    }
    test::evaluateFrom(1);
    const Complex end = test::nodeGamma(s.elementCount);
    return std::hypot(end.re, end.im);
}

std::string rows(const MatchSolution& s) {
    std::string text;
    for (int k = 0; k < s.elementCount; ++k) {
        const MatchElement& e = s.elements[static_cast<size_t>(k)];
        text += std::string(1, static_cast<char>(e.kindCode)) + " " + std::to_string(e.value) +
                " " + std::string(1, static_cast<char>(e.connectionCode)) + " " +
                std::to_string(e.impedanceParam) + "; ";
    }
    return text;
}

void expectAllOnTheCentre(const MatchProblem& p, const MatchSolutions& all) {
    for (int i = 0; i < all.count; ++i) {
        const MatchSolution& s = all.solutions[static_cast<size_t>(i)];
        EXPECT_LT(endMagnitude(p, s), 1e-6) << "solution " << i + 1 << ": " << rows(s);
    }
}

bool isElement(const MatchElement& e, char kind, char connection) {
    return e.kindCode == kind && e.connectionCode == connection;
}

bool sameElement(const MatchElement& a, const MatchElement& b) {
    return a.kindCode == b.kindCode && a.connectionCode == b.connectionCode &&
           std::fabs(a.value - b.value) <= 1e-9 * std::fabs(a.value) &&
           std::fabs(a.impedanceParam - b.impedanceParam) <= 1e-9 * std::fabs(a.impedanceParam);
}

// The same elements in the same order, up to the roundings.
bool sameNetwork(const MatchSolution& a, const MatchSolution& b) {
    if (a.elementCount != b.elementCount) return false;
    for (int k = 0; k < a.elementCount; ++k)
        if (!sameElement(a.elements[static_cast<size_t>(k)], b.elements[static_cast<size_t>(k)]))
            return false;
    return true;
}

void expectDistinct(const MatchSolutions& all) {
    for (int i = 0; i < all.count; ++i)
        for (int j = i + 1; j < all.count; ++j)
            EXPECT_FALSE(sameNetwork(all.solutions[static_cast<size_t>(i)],
                                     all.solutions[static_cast<size_t>(j)]))
                << "solutions " << i + 1 << " and " << j + 1 << ": "
                << rows(all.solutions[static_cast<size_t>(i)]);
}

// Every element of every solution is there: none of value 0.
void expectNoZeroElement(const MatchSolutions& all) {
    for (int i = 0; i < all.count; ++i) {
        const MatchSolution& s = all.solutions[static_cast<size_t>(i)];
        for (int k = 0; k < s.elementCount; ++k)
            EXPECT_NE(s.elements[static_cast<size_t>(k)].value, 0) << rows(s);
    }
}

TEST(MatchSynthesis, TextbookLoadHasTheTwoShuntFirstNetworks) {
    const MatchProblem p = problem(gammaOf(100, 50), 50, 100);
    const MatchSolutions all = matchSolutions(MatchKind::lNetwork, p);
    ASSERT_EQ(all.count, 2);
    const MatchSolution& first = all.solutions[0];
    ASSERT_TRUE(isElement(first.elements[0], 'C', 'P')) << rows(first);
    ASSERT_TRUE(isElement(first.elements[1], 'L', 'S')) << rows(first);
    const double shuntC = 1 / (2 * pi * 100e6 * 100) * 1e12; // pF
    const double seriesL = 50 / (2 * pi * 100e6) * 1e6;      // µH
    EXPECT_NEAR(first.elements[0].value, shuntC, 1e-6 * shuntC);
    EXPECT_NEAR(first.elements[1].value, seriesL, 1e-6 * seriesL);
    EXPECT_NEAR(shuntC, 15.9155, 1e-4);
    EXPECT_NEAR(seriesL, 0.0795775, 1e-7);
    // The other sign: a shunt inductor of 100 Ω reactance and a series
    // capacitor of 50 Ω.
    const MatchSolution& second = all.solutions[1];
    ASSERT_TRUE(isElement(second.elements[0], 'L', 'P')) << rows(second);
    ASSERT_TRUE(isElement(second.elements[1], 'C', 'S')) << rows(second);
    const double shuntL = 100 / (2 * pi * 100e6) * 1e6;
    const double seriesC = 1 / (2 * pi * 100e6 * 50) * 1e12;
    EXPECT_NEAR(second.elements[0].value, shuntL, 1e-6 * shuntL);
    EXPECT_NEAR(second.elements[1].value, seriesC, 1e-6 * seriesC);
    expectAllOnTheCentre(p, all);
}

// Loads normalised to Z0 = 75 at 433 MHz. r > 1 lies inside the unit-
// resistance circle (only shunt first reaches it), g > 1 inside the unit-
// conductance circle (only series first); outside both all four exist, on
// one of the circles a single element matches it, offered once, beside the
// two-element network of the other kind's remaining sign. Stubs and quarter-wave
// transformers match every load with some resistance twice.
TEST(MatchSynthesis, SolutionCountsAndEveryEndOnTheCentre) {
    struct Case {
        const char* name;
        cplx z;
        int lNetworks;
        int lines;
    };
    const Case cases[] = {
        {"inside r = 1", {2.5, -1.2}, 2, 2}, {"inside g = 1", {0.3, 0.2}, 2, 2},
        {"outside both", {0.5, 1.0}, 4, 2},  {"outside both, near the open end", {0.02, 9.0}, 4, 2},
        {"on r = 1", {1.0, 1.0}, 2, 2},      {"on g = 1", {0.5, -0.5}, 2, 2}, // y = 1 + j
        {"real, above Z0", {4.0, 0}, 2, 2},  {"real, below Z0", {0.25, 0}, 2, 2},
        {"matched", {1.0, 0}, 0, 0},         {"negative resistance", {-0.5, 0.3}, 0, 0},
        {"no resistance", {0, 0.7}, 0, 0},
    };
    const double z0 = 75;
    const double f0 = 433;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const MatchProblem p = problem(gammaOf(c.z * z0, z0), z0, f0);
        const MatchSolutions lumped = matchSolutions(MatchKind::lNetwork, p);
        EXPECT_EQ(lumped.count, c.lNetworks);
        expectAllOnTheCentre(p, lumped);
        expectDistinct(lumped);
        expectNoZeroElement(lumped);
        for (MatchKind kind :
             {MatchKind::openStub, MatchKind::shortedStub, MatchKind::quarterWave}) {
            const MatchSolutions lines = matchSolutions(kind, p);
            EXPECT_EQ(lines.count, c.lines) << static_cast<int>(kind);
            expectAllOnTheCentre(p, lines);
        }
    }
}

// A load on the unit-resistance circle is matched by the series element
// that cancels its reactance, one on the unit-conductance circle by the
// shunt element that cancels its susceptance: that single element comes
// once, where its kind of L-network comes, beside the two-element network
// of the other kind.
TEST(MatchSynthesis, ALoadOnAUnitCircleHasItsSingleElementOnce) {
    const double z0 = 75;
    const double f0 = 433;
    const double w = 2 * programPi * f0; // rad/µs: X = w·L in µH, B = w·C·1e-6 in pF
    for (const double part : {-3.0, -0.2, 0.05, 0.7, 4.0}) {
        SCOPED_TRACE(part);
        struct Case {
            const char* circle;
            cplx z;
            int single; // its place in the list
            char kind, connection;
            double value;
        };
        // r = 1, z = 1 + j·part: a series element of −part·Z0; g = 1,
        // y = 1 + j·part: a shunt element of −part/Z0.
        const double x = -part * z0;
        const double b = -part / z0;
        const Case cases[] = {
            {"r = 1", cplx(1, part), 2, x > 0 ? 'L' : 'C', 'S',
             x > 0 ? x / w : -1 / (w * x * 1e-6)},
            {"g = 1", 1.0 / cplx(1, part), 1, b > 0 ? 'C' : 'L', 'P',
             b > 0 ? b / (w * 1e-6) : -1 / (w * b)},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.circle);
            const MatchProblem p = problem(gammaOf(c.z * z0, z0), z0, f0);
            const MatchSolutions all = matchSolutions(MatchKind::lNetwork, p);
            ASSERT_EQ(all.count, 2);
            const MatchSolution& single = all.solutions[static_cast<size_t>(c.single - 1)];
            const MatchSolution& pair = all.solutions[static_cast<size_t>(2 - c.single)];
            ASSERT_EQ(single.elementCount, 1) << rows(single);
            EXPECT_EQ(pair.elementCount, 2) << rows(pair);
            EXPECT_TRUE(isElement(single.elements[0], c.kind, c.connection)) << rows(single);
            EXPECT_NEAR(single.elements[0].value, c.value, 1e-9 * c.value);
            expectAllOnTheCentre(p, all);
            expectNoZeroElement(all);
        }
    }
}

TEST(MatchSynthesis, NearlyMatchedLoadsAreMatchedBelowOneInABillion) {
    for (MatchKind kind : {MatchKind::lNetwork, MatchKind::openStub, MatchKind::quarterWave}) {
        EXPECT_EQ(matchSolutions(kind, problem({5e-10, -5e-10}, 50, 10)).count, 0);
        const MatchProblem p = problem({2e-9, 0}, 50, 10);
        const MatchSolutions all = matchSolutions(kind, p);
        EXPECT_EQ(all.count, 2);
        expectAllOnTheCentre(p, all);
    }
}

// The textbook single shunt stub: tan βd = t with
// t = (X ± √(R·((Z0 − R)² + X²)/Z0)) / (R − Z0), the susceptance there
// B = (R²t − (Z0 − Xt)(X + Z0t)) / (Z0·(R² + (X + Z0t)²)), an open stub of
// βℓ = −atan(B·Z0) and a shorted one of βℓ = atan(1/(B·Z0)), all taken into
// (0, λ/2).
TEST(MatchSynthesis, StubLengthsAreTheTextbookOnes) {
    const double z0 = 50, r = 60, x = -80, f0 = 2000;
    const double wavelength = lightSpeed / f0;
    const auto halfWave = [](double turn) { return turn > 0 ? turn : turn + pi; };
    struct Expected {
        double section, open, shorted; // in wavelengths
    };
    Expected expected[2];
    for (int i = 0; i < 2; ++i) {
        const double sign = i == 0 ? 1 : -1;
        const double t = (x + sign * std::sqrt(r * ((z0 - r) * (z0 - r) + x * x) / z0)) / (r - z0);
        const double b = (r * r * t - (z0 - x * t) * (x + z0 * t)) /
                         (z0 * (r * r + (x + z0 * t) * (x + z0 * t)));
        expected[i] = {halfWave(std::atan(t)) / (2 * pi), halfWave(-std::atan(b * z0)) / (2 * pi),
                       halfWave(std::atan(1 / (b * z0))) / (2 * pi)};
    }
    EXPECT_NEAR(expected[0].section, 0.1104, 1e-4); // the shorter section first
    EXPECT_NEAR(expected[1].section, 0.2594, 1e-4);
    const MatchProblem p = problem(gammaOf({r, x}, z0), z0, f0);
    for (MatchKind kind : {MatchKind::openStub, MatchKind::shortedStub}) {
        const bool open = kind == MatchKind::openStub;
        SCOPED_TRACE(open ? "open" : "shorted");
        const MatchSolutions all = matchSolutions(kind, p);
        ASSERT_EQ(all.count, 2);
        for (int i = 0; i < 2; ++i) {
            const MatchSolution& s = all.solutions[static_cast<size_t>(i)];
            ASSERT_TRUE(isElement(s.elements[0], 'T', '0')) << rows(s);
            ASSERT_TRUE(isElement(s.elements[1], 'T', open ? '3' : '4')) << rows(s);
            const double stub = open ? expected[i].open : expected[i].shorted;
            EXPECT_NEAR(s.elements[0].value / wavelength, expected[i].section, 1e-6);
            EXPECT_NEAR(s.elements[1].value / wavelength, stub, 1e-6);
            for (const MatchElement& e : s.elements) {
                EXPECT_EQ(e.impedanceParam, z0);
                EXPECT_EQ(e.velocityFactor, 1);
                EXPECT_EQ(e.attenuationDbPerM, 0);
            }
        }
        expectAllOnTheCentre(p, all);
    }
}

// A section of d = (θ − φ)/(4π)·λ, taken into [0, λ/2), turns Γ = |Γ|e^jθ to
// the maximum (φ = 0) or the minimum (φ = π) of the standing wave, where the
// line sees Z0·SWR or Z0/SWR; then λ/4 of Z0·√SWR or Z0/√SWR. (The
// transformer is a hair off λ/4, where the line transform has its pole: by
// some 1e-6 of it at an SWR of 1000.)
TEST(MatchSynthesis, QuarterWaveSectionsAndImpedancesAreTheClosedFormOnes) {
    struct Case {
        cplx z;
        double z0, f0;
    };
    // A real load above Z0 is its own maximum, and the minimum is λ/4 away,
    // where the line transform has its pole; at an SWR of 1000 a miss of the
    // last digits there would show at the centre.
    const Case cases[] = {{{100, 0}, 50, 100},  {{60, -80}, 50, 2000}, {{12, 30}, 75, 7.1},
                          {{50e3, 0}, 50, 144}, {{0.05, 0}, 50, 144},  {{50e3, 150}, 50, 144}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.z.real());
        const cplx gamma = (c.z - c.z0) / (c.z + c.z0);
        const double magnitude = std::abs(gamma);
        const double theta = std::arg(gamma);
        const double swr = (1 + magnitude) / (1 - magnitude);
        const double wavelength = lightSpeed / c.f0;
        const auto sectionTo = [&](double phi) {
            const double turn = std::fmod(theta - phi + 4 * pi, 2 * pi);
            return turn / (4 * pi) * wavelength;
        };
        const double toMaximum = sectionTo(0), toMinimum = sectionTo(pi);
        const bool maximumFirst = toMaximum <= toMinimum;
        const MatchProblem p = problem({gamma.real(), gamma.imag()}, c.z0, c.f0);
        const MatchSolutions all = matchSolutions(MatchKind::quarterWave, p);
        ASSERT_EQ(all.count, 2);
        const MatchSolution& max = all.solutions[maximumFirst ? 0 : 1];
        const MatchSolution& min = all.solutions[maximumFirst ? 1 : 0];
        EXPECT_NEAR(max.elements[0].value, toMaximum, 1e-6 * wavelength);
        EXPECT_NEAR(min.elements[0].value, toMinimum, 1e-6 * wavelength);
        const double high = c.z0 * std::sqrt(swr), low = c.z0 / std::sqrt(swr);
        EXPECT_NEAR(max.elements[1].impedanceParam, high, 1e-6 * high);
        EXPECT_NEAR(min.elements[1].impedanceParam, low, 1e-6 * low);
        for (const MatchSolution* s : {&max, &min}) {
            EXPECT_TRUE(isElement(s->elements[0], 'T', '0'));
            EXPECT_TRUE(isElement(s->elements[1], 'T', '0'));
            EXPECT_EQ(s->elements[0].impedanceParam, c.z0);
            EXPECT_NEAR(s->elements[1].value, wavelength / 4, 1e-5 * wavelength / 4);
        }
        expectAllOnTheCentre(p, all);
    }
}

} // namespace
} // namespace velmora
