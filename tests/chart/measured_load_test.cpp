// The measured load at f0: interpolation between measured frequencies and
// renormalisation from the file's reference resistance to Z0, against the
// closed form of a known load.

#include "chart/measured_load.h"
#include "output/touchstone_reader.h"
#include "platform/program_reset.h"
#include "program/program.h"
#include "support/scripted.h"

#include <gtest/gtest.h>

#include <charconv>
#include <complex>
#include <numbers>
#include <string>

namespace velmora {
namespace {

using test::shortest;

using Cx = std::complex<double>;

// The load: 30 ohm in series with 40 nH, measured against 75 ohm from 90 to
// 110 MHz in steps of 1 MHz.
constexpr double loadR = 30;
constexpr double loadLMicrohenry = 0.04;
constexpr double fileReference = 75;
constexpr double z0 = 50;

Cx loadImpedance(double fMHz) {
    return {loadR, 2 * std::numbers::pi * fMHz * loadLMicrohenry};
}

Cx gammaOf(Cx z, double reference) {
    return (z - reference) / (z + reference);
}

std::string loadFile() {
    std::string text = "! series R L\n# MHz S RI R 75\n";
    for (int f = 90; f <= 110; ++f) {
        const Cx s = gammaOf(loadImpedance(f), fileReference);
        text += std::to_string(f) + " " + shortest(s.real()) + " " + shortest(s.imag()) + "\n";
    }
    return text;
}

void takeFile(const test::ScratchFolder& folder, const std::string& text) {
    folder.write("load.s1p", text);
    TouchstoneReading reading = readTouchstoneFile("load.s1p");
    ASSERT_TRUE(takeMeasuredLoad(reading)) << reading.errorText;
}

void expectGamma(const MeasuredGamma& got, Cx expected, double tolerance) {
    EXPECT_NEAR(got.gamma.re, expected.real(), tolerance);
    EXPECT_NEAR(got.gamma.im, expected.imag(), tolerance);
}

class MeasuredLoadTest : public testing::Test {
  protected:
    void SetUp() override {
        resetProgram(nullptr);
        takeFile(folder, loadFile());
    }
    test::ScratchFolder folder;
};

TEST_F(MeasuredLoadTest, AtAMeasuredFrequencyTheImpedanceFormulaHoldsExactly) {
    for (const double f : {90.0, 100.0, 110.0}) {
        SCOPED_TRACE(f);
        const MeasuredGamma got = measuredGammaAt(f, z0);
        EXPECT_EQ(got.range, MeasuredRange::inside);
        expectGamma(got, gammaOf(loadImpedance(f), z0), 1e-12);
    }
}

TEST_F(MeasuredLoadTest, BetweenTwoFrequenciesSIsInterpolatedInReAndIm) {
    const double f = 100.3;
    const double t = 0.3;
    const Cx sLow = gammaOf(loadImpedance(100), fileReference);
    const Cx sHigh = gammaOf(loadImpedance(101), fileReference);
    const Cx s = sLow + t * (sHigh - sLow);
    const Cx z = fileReference * (1.0 + s) / (1.0 - s);
    const MeasuredGamma got = measuredGammaAt(f, z0);
    EXPECT_EQ(got.range, MeasuredRange::inside);
    expectGamma(got, gammaOf(z, z0), 1e-12);
    // The load itself: S moves by about 0.003 per MHz here and bends little
    // over one step, so the chord stays within 2e-6 of the arc (0.3 MHz away
    // Γ is 1e-3 off: the tolerance tells interpolation from the nearer point).
    expectGamma(got, gammaOf(loadImpedance(f), z0), 5e-6);
}

TEST_F(MeasuredLoadTest, OutsideTheRangeTheNearerEndHolds) {
    const MeasuredGamma below = measuredGammaAt(50, z0);
    const MeasuredGamma above = measuredGammaAt(500, z0);
    EXPECT_EQ(below.range, MeasuredRange::below);
    EXPECT_EQ(above.range, MeasuredRange::above);
    expectGamma(below, gammaOf(loadImpedance(90), z0), 1e-12);
    expectGamma(above, gammaOf(loadImpedance(110), z0), 1e-12);
}

TEST_F(MeasuredLoadTest, ARefusedFileLeavesTheMeasurementAsItWas) {
    const MeasuredGamma before = measuredGammaAt(100.3, z0);
    folder.write("bad.s1p", "# MHz S RI R 50\n1 0 0\n2 0.5 nan\n");
    TouchstoneReading reading = readTouchstoneFile("bad.s1p");
    EXPECT_FALSE(takeMeasuredLoad(reading));
    EXPECT_EQ(g.chart.measuredLoad.points.size(), 21u);
    EXPECT_EQ(g.chart.measuredLoad.referenceOhm, fileReference);
    const MeasuredGamma after = measuredGammaAt(100.3, z0);
    EXPECT_EQ(after.gamma.re, before.gamma.re);
    EXPECT_EQ(after.gamma.im, before.gamma.im);
}

TEST(MeasuredLoad, NoMeasurementGivesNoValue) {
    resetProgram(nullptr);
    EXPECT_EQ(measuredGammaAt(100, z0).range, MeasuredRange::none);
}

} // namespace
} // namespace velmora
