// The Bode-Fano limit ctrl-O shows, for each kind of load against its
// formula: R with a series C or L for the impedance forms (typed C or L, or
// the element that gives a typed X at f0) and a reflection coefficient,
// G with a parallel C or L for the admittance forms; and no limit for a
// single frequency or a resistance.

#include "e2e/matching/optimise_run.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

namespace velmora {
namespace {

constexpr double pi = 3.1415927;
constexpr double w0 = 2 * pi * 100e6; // f0 = 100 MHz
constexpr double w1 = 2 * pi * 80e6;  // the band 80..120 MHz
constexpr double w2 = 2 * pi * 120e6;

double seriesRc(double r, double c) {
    return std::exp(-pi * r * c * w1 * w2 / (w2 - w1));
}
double seriesRl(double r, double l) {
    return std::exp(-pi * r / (l * (w2 - w1)));
}
double parallelRc(double r, double c) {
    return std::exp(-pi / (r * c * (w2 - w1)));
}
double parallelRl(double r, double l) {
    return std::exp(-pi * (l / r) * w1 * w2 / (w2 - w1));
}

double swrOf(double gamma) {
    return (1 + gamma) / (1 - gamma);
}

std::optional<double> shownLimit(const std::string& start, const std::string& band) {
    const test::OptimiseRun run =
        test::runOptimiser(test::toChart + start + "{F8}L0.01{Enter}S{Ctrl-O}" + band + "x");
    EXPECT_EQ(run.optimisations.size(), 1u) << start;
    if (run.optimisations.empty() || run.optimisations[0]["limitSwr"].is_null())
        return std::nullopt;
    return run.optimisations[0]["limitSwr"].get<double>();
}

TEST(BodeFano, TheLimitOfEachLoadKindIsItsFormula) {
    struct Case {
        const char* start;
        double gamma;
    };
    const Case cases[] = {
        {"II12{Enter}C53.05{Enter}", seriesRc(12, 53.05e-12)},
        {"II12{Enter}L0.05{Enter}", seriesRl(12, 0.05e-6)},
        {"IA0.02{Enter}C100{Enter}", parallelRc(50, 100e-12)},
        {"IA0.02{Enter}L0.02{Enter}", parallelRl(50, 0.02e-6)},
        // A reactance typed in ohm is the C or L that gives it at f0.
        {"II12{Enter}X-30{Enter}", seriesRc(12, 1 / (w0 * 30))},
        {"II12{Enter}X31.4{Enter}", seriesRl(12, 31.4 / w0)},
        {"IA0.02{Enter}B0.0125{Enter}", parallelRc(50, 0.0125 / w0)},
        {"IA0.02{Enter}B-0.04{Enter}", parallelRl(50, 1 / (w0 * 0.04))},
    };
    for (const Case& c : cases) {
        const std::optional<double> limit = shownLimit(c.start, "80{Enter}120{Enter}");
        ASSERT_TRUE(limit.has_value()) << c.start;
        EXPECT_NEAR(*limit / swrOf(c.gamma), 1, 1e-4) << c.start;
    }
}

TEST(BodeFano, AReflectionCoefficientIsTakenInSeries) {
    // Γ = 0.5 at -90 degrees: z = (1 - 0.5j)/(1 + 0.5j) = 0.6 - 0.8j, that
    // is 30 - j40 ohm.
    const std::optional<double> limit = shownLimit("IC0.5{Enter}-90{Enter}", "80{Enter}120{Enter}");
    ASSERT_TRUE(limit.has_value());
    EXPECT_NEAR(*limit / swrOf(seriesRc(30, 1 / (w0 * 40))), 1, 1e-4);
}

// A load without a positive resistance never gets this far: the dialog
// refuses it (optimise_dialog_test.cpp).
TEST(BodeFano, NoLimitForOneFrequencyOrAResistance) {
    EXPECT_FALSE(shownLimit("II12{Enter}C53.05{Enter}", "{Enter}").has_value());
    EXPECT_FALSE(shownLimit("II25{Enter}X0{Enter}", "80{Enter}120{Enter}").has_value());
}

} // namespace
} // namespace velmora
