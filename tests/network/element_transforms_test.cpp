// The element transforms against closed-form impedance formulas: every
// reference below is computed with std::complex from the textbook formulas
// (series Z added, parallel Y added, Zin = Zl (Zload + Zl tanh γℓ) /
// (Zl + Zload tanh γℓ), stubs Zl tanh γℓ and Zl coth γℓ), not from the
// program's own routines. 2π uses the program's pi of 3.1415927 on both sides.

#include "network/arc_points.h"
#include "program/program.h"
#include "support/network_fixture.h"
#include "support/screen_cells.h"
#include "support/scripted.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace velmora {
namespace {

using cplx = std::complex<double>;
using test::ElementSpec;

constexpr double programPi = 3.1415927;
constexpr double lightSpeed = 299.792;

struct TransformCase {
    const char* name;
    double z0;
    double f0;
    Complex gammaIn;
    ElementSpec element;
    int points;
    std::optional<Complex> stated; // the value the design states, within 1e-6
};

cplx toGamma(cplx z) {
    return (z - 1.0) / (z + 1.0);
}
cplx toImpedance(Complex gamma) {
    const cplx g(gamma.re, gamma.im);
    return (1.0 + g) / (1.0 - g);
}

// tanh(γ ℓe) with γ = α + jβ, ℓe = ℓ / vf.
cplx lineTanhReference(const TransformCase& c) {
    const double beta = 2 * programPi * c.f0 / lightSpeed;
    const double alpha = c.element.attenuationDbPerM / 8.68589;
    const double electrical = c.element.value / c.element.velocityFactor;
    return std::tanh(cplx(alpha, beta) * electrical);
}

// The output Γ of line element c whose tanh(γ ℓe) is th.
cplx lineOutput(const TransformCase& c, cplx th) {
    const double zl = c.element.impedanceParam;
    const cplx zIn = toImpedance(c.gammaIn) * c.z0; // ohm
    switch (c.element.connection) {
    default: // '0', and every digit that names no stub
        return toGamma(zl * (zIn + zl * th) / (zl + zIn * th) / c.z0);
    case '1':
        return toGamma((zIn + zl / th) / c.z0);
    case '2':
        return toGamma((zIn + zl * th) / c.z0);
    case '3':
        return toGamma(1.0 / (1.0 / zIn + th / zl) / c.z0);
    case '4':
        return toGamma(1.0 / (1.0 / zIn + 1.0 / (zl * th)) / c.z0);
    }
}

// The output Γ of the element at its full size.
cplx reference(const TransformCase& c) {
    const ElementSpec& e = c.element;
    const double omega = 2 * programPi * c.f0 * 1e6;
    const cplx zIn = toImpedance(c.gammaIn) * c.z0; // ohm
    cplx element;                                   // ohm, the element's own impedance
    switch (e.kind) {
    case 'Z':
        element = cplx(e.value, e.impedanceParam);
        break;
    case 'L':
        element = cplx(0, omega * e.value * 1e-6);
        break;
    case 'C':
        element = cplx(0, -1 / (omega * e.value * 1e-12));
        break;
    default:
        break;
    }
    if (e.connection == 'S') return toGamma((zIn + element) / c.z0);
    if (e.connection == 'P') return toGamma(1.0 / (1.0 / zIn + 1.0 / element) / c.z0);
    return lineOutput(c, lineTanhReference(c));
}

const double eighthWave = lightSpeed / 100 / 8; // metres at 100 MHz

const TransformCase cases[] = {
    {"series L from the centre",
     50,
     1,
     {0, 0},
     {'L', 50 / (2 * programPi), 'S'},
     20,
     Complex{0.2, 0.4}},
    {"parallel C from the centre",
     50,
     1,
     {0, 0},
     {'C', 1e6 / (2 * programPi * 50), 'P'},
     20,
     Complex{-0.2, -0.4}},
    {"series Z of 50 ohm", 50, 1, {0, 0}, {'Z', 50, 'S', 0}, 20, Complex{1.0 / 3, 0}},
    {"series Z with reactance", 75, 3, {0.31, -0.42}, {'Z', 22, 'S', -37}, 7, std::nullopt},
    {"parallel Z", 50, 1, {-0.2, 0.6}, {'Z', 120, 'P', 45}, 20, std::nullopt},
    {"series C off centre", 50, 14.2, {0.4, 0.1}, {'C', 82, 'S'}, 20, std::nullopt},
    {"parallel L off centre", 50, 14.2, {0.4, 0.1}, {'L', 0.33, 'P'}, 20, std::nullopt},
    {"negative L moves down",
     50,
     1,
     {0, 0},
     {'L', -50 / (2 * programPi), 'S'},
     20,
     Complex{0.2, -0.4}},
    {"λ/8 section turns by 90°",
     50,
     100,
     {0.5, 0},
     {'T', eighthWave, '0', 50, 1, 0},
     20,
     Complex{0, -0.5}},
    {"negative length turns back",
     50,
     100,
     {0.5, 0},
     {'T', -eighthWave, '0', 50, 1, 0},
     20,
     Complex{0, 0.5}},
    {"λ/8 series open stub",
     50,
     100,
     {0, 0},
     {'T', eighthWave, '1', 50, 1, 0},
     20,
     Complex{0.2, -0.4}},
    {"λ/8 series shorted stub",
     50,
     100,
     {0, 0},
     {'T', eighthWave, '2', 50, 1, 0},
     20,
     Complex{0.2, 0.4}},
    {"λ/8 parallel open stub",
     50,
     100,
     {0, 0},
     {'T', eighthWave, '3', 50, 1, 0},
     20,
     Complex{-0.2, -0.4}},
    {"λ/8 parallel shorted stub",
     50,
     100,
     {0, 0},
     {'T', eighthWave, '4', 50, 1, 0},
     20,
     Complex{-0.2, 0.4}},
    {"lossy mismatched section",
     50,
     144,
     {0.23, -0.61},
     {'T', 0.37, '0', 75, 0.66, 0.3},
     20,
     std::nullopt},
    {"lossy parallel shorted stub",
     50,
     433,
     {-0.35, 0.12},
     {'T', 0.081, '4', 93, 0.8, 1.7},
     13,
     std::nullopt},
    {"damaged digit is a section",
     50,
     100,
     {0.5, 0},
     {'T', eighthWave, '7', 50, 1, 0},
     20,
     Complex{0, -0.5}},
    {"one point per arc", 50, 1, {0.1, 0.2}, {'L', 3.3, 'S'}, 1, std::nullopt},
};

TEST(ElementTransforms, EndPointsMatchClosedFormImpedances) {
    for (const TransformCase& c : cases) {
        test::ScriptedProgram prog;
        test::blankChart(c.z0, c.f0, c.points);
        test::setStart(c.gammaIn);
        test::setElement(1, c.element);
        test::evaluateFrom(1);
        const Complex got = test::nodeGamma(1);
        const cplx want = reference(c);
        EXPECT_NEAR(got.re, want.real(), 1e-9) << c.name;
        EXPECT_NEAR(got.im, want.imag(), 1e-9) << c.name;
        if (c.stated) {
            EXPECT_NEAR(got.re, c.stated->re, 1e-6) << c.name;
            EXPECT_NEAR(got.im, c.stated->im, 1e-6) << c.name;
        }
        // The arc's last stored pixel is the end point, and the end mark is
        // around it.
        const auto& arc = g.network.arcPixels[1];
        EXPECT_DOUBLE_EQ(arc[static_cast<size_t>(2 * c.points)], 232 * got.re + 234) << c.name;
        EXPECT_DOUBLE_EQ(g.network.arcEndX, 232 * got.re + 234) << c.name;
        EXPECT_DOUBLE_EQ(g.network.markY, -got.im * 172 + 173) << c.name;
    }
}

TEST(ElementTransforms, LineLossOverTheElectricalLengthBothWays) {
    // Zl = Z0, vf 0.5, 1 m: the loss is taken over 2 m, there and back.
    const double lossDbPerM = 0.8;
    double magnitude[2];
    for (int lossy = 0; lossy < 2; ++lossy) {
        test::ScriptedProgram prog;
        test::blankChart(50, 21, 20);
        test::setStart({0.5, 0.3});
        test::setElement(1, {'T', 1, '0', 50, 0.5, lossy ? lossDbPerM : 0});
        test::evaluateFrom(1);
        magnitude[lossy] = std::hypot(test::nodeGamma(1).re, test::nodeGamma(1).im);
    }
    // e^(-2αℓe) with α = A / 8.68589 nepers per metre; 10^(-4A/20) to the
    // precision of that divisor.
    EXPECT_NEAR(magnitude[1] / magnitude[0], std::exp(-2 * 2 * lossDbPerM / 8.68589), 1e-12);
    EXPECT_NEAR(magnitude[1] / magnitude[0], std::pow(10, -2 * 2 * lossDbPerM / 20), 1e-7);
}

TEST(ElementTransforms, ArcsGrowFromTheInputInNEqualSteps) {
    // A series R from the centre runs along the real axis, r = 1 + t/N.
    test::ScriptedProgram prog;
    test::blankChart(50, 1, 5);
    test::setStart({0, 0});
    test::setElement(1, {'Z', 50, 'S', 0});
    test::evaluateFrom(1);
    for (int t = 1; t <= 5; ++t) {
        const double r = 1 + t / 5.0;
        EXPECT_NEAR(g.network.arcPixels[1][static_cast<size_t>(2 * t)],
                    232 * (r - 1) / (r + 1) + 234, 1e-9);
        EXPECT_DOUBLE_EQ(g.network.arcPixels[1][static_cast<size_t>(2 * t + 1)], 173);
    }
}

TEST(ElementTransforms, MatchedSectionFromTheCentreStaysOnOnePixel) {
    test::ScriptedProgram prog;
    test::blankChart(50, 1, 5);
    test::setStart({0, 0});
    test::setElement(1, {'T', 0.7, '0', 50, 0.9, 0});
    test::evaluateFrom(1);
    for (int t = 1; t <= 5; ++t) {
        EXPECT_NEAR(g.network.arcPixels[1][static_cast<size_t>(2 * t)], 234, 1e-9);
        EXPECT_NEAR(g.network.arcPixels[1][static_cast<size_t>(2 * t + 1)], 173, 1e-9);
    }
    // Five puts on one pixel leave it lit once: colour 15 on the black chart.
    EXPECT_EQ(test::countColour(15), 1);
}

TEST(ElementTransforms, ParallelZOfNothingLeavesThePointWhereItIs) {
    test::ScriptedProgram prog;
    test::blankChart(50, 1, 20);
    test::setStart({0.3, -0.2});
    test::setElement(1, {'Z', 0, 'P', 0});
    test::evaluateFrom(1);
    EXPECT_NEAR(test::nodeGamma(1).re, 0.3, 1e-12);
    EXPECT_NEAR(test::nodeGamma(1).im, -0.2, 1e-12);
}

} // namespace
} // namespace velmora

namespace velmora {
namespace {

// Every point of a line's arc, not only its end, lies where the line of that
// length puts the point: a long lossy section and a shunt stub, 100 points.
TEST(ElementTransforms, EveryArcPointOfALineIsTheLineAtThatLength) {
    const TransformCase lines[] = {
        {"long lossy section", 50, 433, {0.23, -0.61}, {'T', 2.9, '0', 75, 0.66, 0.9}, 100, {}},
        {"shunt open stub", 50, 144, {-0.1, 0.4}, {'T', 1.7, '3', 40, 0.8, 0.05}, 100, {}},
    };
    for (const TransformCase& c : lines) {
        test::ScriptedProgram prog;
        test::blankChart(c.z0, c.f0, c.points);
        test::setStart(c.gammaIn);
        test::setElement(1, c.element);
        test::evaluateFrom(1);
        for (int t = 1; t <= c.points; ++t) {
            TransformCase partial = c;
            partial.element.value = c.element.value * t / c.points;
            const cplx want = reference(partial);
            const auto& arc = g.network.arcPixels[1];
            EXPECT_NEAR(arc[static_cast<size_t>(2 * t)], 232 * want.real() + 234, 1e-9)
                << c.name << t;
            EXPECT_NEAR(arc[static_cast<size_t>(2 * t + 1)], -want.imag() * 172 + 173, 1e-9)
                << c.name << t;
        }
    }
}

// The chart viewport as the formula of a line fills it on a black chart:
// point t of the arc is the line at t/N of its length, put by exclusive-or in
// colour 15, and the end mark's four diagonal neighbours of point N in colour
// 14. tanh, the line's input and Γ come from std::complex and the textbook
// formulas; the phase argument is rounded as the program writes it,
// ℓe = (ℓ·t)/(N·vf) and β = 2π/(c/f0), because at a phase of some 4e15 rad
// one unit in its last place is half a radian. A point that is no finite
// number (a lossless line of infinite length has no limit) stays where the
// one before it was, the first at the element's input; a point outside the
// viewport is put nowhere.
std::vector<uint8_t> formulaArcArea(const TransformCase& c) {
    std::vector<uint8_t> area(470 * 348, 0);
    const auto put = [&area](double x, double y, uint8_t colour) {
        if (!(std::fabs(x) < 1e6 && std::fabs(y) < 1e6)) return;
        const double cx = std::nearbyint(x), cy = std::nearbyint(y); // halves to even
        if (cx < 0 || cx > 469 || cy < 0 || cy > 347) return;
        area[static_cast<size_t>(cy * 470 + cx)] ^= colour;
    };
    const ElementSpec& e = c.element;
    const double beta = (programPi * 2) / (lightSpeed / c.f0);
    const double alpha = e.attenuationDbPerM / 8.68589;
    double x = 0, y = 0;
    cplx before(c.gammaIn.re, c.gammaIn.im);
    for (int t = 1; t <= c.points; ++t) {
        const double electrical = (e.value * t) / (c.points * e.velocityFactor);
        cplx gamma = lineOutput(c, std::tanh(cplx(alpha, beta) * electrical));
        if (!std::isfinite(gamma.real()) || !std::isfinite(gamma.imag())) gamma = before;
        before = gamma;
        x = 232 * gamma.real() + 234;
        y = -gamma.imag() * 172 + 173;
        put(x, y, 15);
    }
    for (const double dx : {-1, 1})
        for (const double dy : {-1, 1}) put(x + dx, y + dy, 14);
    return area;
}

// Lines whose phase or length no realistic network reaches are drawn where
// the formula puts every point, and where it gives none the arc stays where
// it was; a realistic
// line stays where it always was, on the formula's pixels. Drawn again over
// themselves and erased, they leave the bare chart.
TEST(ElementTransforms, LineArcsAreTheFormulasPixelsAtAnyPhase) {
    const TransformCase lines[] = {
        {"1e15 m at 100 MHz", 50, 100, {0.3, -0.2}, {'T', 1e15, '0', 75, 1, 0}, 100, {}},
        {"velocity factor 1e-15", 50, 100, {-0.25, 0.4}, {'T', 0.37, '4', 40, 1e-15, 0}, 100, {}},
        {"length times t overflows", 50, 100, {0.1, 0.5}, {'T', 1e307, '1', 60, 0.8, 0}, 100, {}},
        {"realistic section", 50, 144, {0.31, -0.44}, {'T', 0.31, '0', 75, 0.66, 0.4}, 100, {}},
    };
    for (const TransformCase& c : lines) {
        test::ScriptedProgram prog;
        test::blankChart(c.z0, c.f0, c.points);
        const auto bare = test::chartArea();
        test::setStart(c.gammaIn);
        test::setElement(1, c.element);
        const auto want = formulaArcArea(c);
        const std::string same = "0 pixels differ";
        test::evaluateFrom(1);
        EXPECT_EQ(test::chartDifferences(test::chartArea(), want), same) << c.name;
        test::evaluateFrom(1);
        EXPECT_EQ(test::chartDifferences(test::chartArea(), want), same) << c.name << ", again";
        toggleEndMark();
        eraseArc(1);
        EXPECT_EQ(test::chartDifferences(test::chartArea(), bare), same) << c.name << ", erased";
    }
}

} // namespace
} // namespace velmora
