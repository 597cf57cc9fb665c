// The best standard values against an exhaustive search of the test's
// own: every part at each of its two E24 neighbours (found from a table
// here), every combination evaluated, the smallest worst figure (ties by the
// mean) kept; for lossless parts by the SWR and with a finite Q by the loss.

#include "chart/chart_state.h"
#include "matching/band_objective.h"
#include "matching/best_standard_values.h"
#include "matching/preferred_values.h"
#include "network/network_state.h"
#include "program/program.h"
#include "support/network_fixture.h"
#include "support/scripted.h"

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <span>
#include <utility>
#include <vector>

namespace velmora {
namespace {

BandObjective overBand(double lowMHz, double highMHz) {
    std::array<double, bandFrequencyCount> f{};
    const int n = bandFrequencies(lowMHz, highMHz, f);
    return bandObjective(std::span<const double>(f.data(), static_cast<size_t>(n)));
}

// The E24 values of ten decades around the pF and uH of the fixture, read
// from their decimals.
std::vector<double> e24Values() {
    constexpr std::array<int, 24> digits{10, 11, 12, 13, 15, 16, 18, 20, 22, 24, 27, 30,
                                         33, 36, 39, 43, 47, 51, 56, 62, 68, 75, 82, 91};
    std::vector<double> values;
    for (int exponent = -5; exponent <= 4; ++exponent) {
        for (const int d : digits) {
            char text[32];
            std::snprintf(text, sizeof text, "%d.%de%d", d / 10, d % 10, exponent);
            values.push_back(std::strtod(text, nullptr));
        }
    }
    return values;
}

// The values a part may take: itself when it lies on the series, else the
// largest series value below it and the smallest above.
std::vector<double> choicesFor(double v) {
    double below = 0;
    double above = 1e300;
    for (const double s : e24Values()) {
        if (s == v) return {v};
        if (s < v && s > below) below = s;
        if (s > v && s < above) above = s;
    }
    return {below, above};
}

bool lessThan(const BandFigures& a, const BandFigures& b) {
    const std::pair<double, double> x =
        a.byLoss ? std::pair{a.worstLossDb, a.meanLossDb} : std::pair{a.worstSwr, a.meanSwr};
    const std::pair<double, double> y =
        a.byLoss ? std::pair{b.worstLossDb, b.meanLossDb} : std::pair{b.worstSwr, b.meanSwr};
    return x < y;
}

StandardValues exhaustiveBest(const BandObjective& o, const ElementValues& values) {
    StandardValues best;
    bool any = false;
    ElementValues chosen = values;
    const std::function<void(size_t)> choose = [&](size_t k) {
        if (k == static_cast<size_t>(o.elementCount)) {
            const BandFigures f = evaluateBand(o, chosen).figures;
            if (!any || lessThan(f, best.figures)) best = {chosen, f};
            any = true;
            return;
        }
        for (const double c : choicesFor(values[k])) {
            chosen[k] = c;
            choose(k + 1);
        }
    };
    choose(0);
    return best;
}

// A series 6 ohm + 90 pF load at 145 MHz behind a shunt C, a series L, a
// shunt C and a series L, values near a band optimum and between E24
// values except the third (on the series: one choice).
void ladderFixture() {
    test::blankChart(50, 145, 20);
    test::setStart({0, 0});
    g.chart.start.startMode = 2;
    g.chart.start.startUnitLetter = "C";
    g.chart.start.startRealPart = 6;
    g.chart.start.startValue = 90;
    test::setElement(1, {'C', 57.4, 'P'});
    test::setElement(2, {'L', 0.0368, 'S'});
    test::setElement(3, {'C', 27, 'P'});
    test::setElement(4, {'L', 0.0642, 'S'});
}

TEST(BestStandardValues, MatchesAnExhaustiveSearchLosslessAndLossy) {
    test::ScriptedProgram program;
    ladderFixture();
    for (const double q : {0.0, 40.0}) {
        SCOPED_TRACE(q);
        for (int k = 1; k <= 4; ++k)
            g.network.elementTable[static_cast<size_t>(k)][field::spare3] = q;
        const BandObjective o = overBand(135, 155);
        ASSERT_EQ(o.byLoss, q > 0);
        const StandardValues best = bestStandardValues(o, o.values, seriesOfKinds(o));
        const StandardValues expected = exhaustiveBest(o, o.values);
        for (size_t k = 0; k < 4; ++k) EXPECT_EQ(best.values[k], expected.values[k]) << k;
        EXPECT_EQ(best.figures.worstSwr, expected.figures.worstSwr);
        EXPECT_EQ(best.figures.meanSwr, expected.figures.meanSwr);
        EXPECT_EQ(best.figures.worstLossDb, expected.figures.worstLossDb);
        EXPECT_EQ(best.values[2], 27);
        // The fixture is one where rounding each part to its nearest value
        // is not the best choice.
        ElementValues nearest = o.values;
        for (size_t k = 0; k < 4; ++k) nearest[k] = nearestE24(o.values[k]);
        EXPECT_TRUE(lessThan(best.figures, evaluateBand(o, nearest).figures));
    }
}

// A part of a kind without a series (an impedance), and a part whose value is
// no positive number, keep their values.
TEST(BestStandardValues, LeavesPartsWithoutASeries) {
    test::ScriptedProgram program;
    ladderFixture();
    test::setElement(3, {'Z', 4.37, 'S'});
    test::setElement(4, {'L', 0, 'S'});
    const BandObjective o = overBand(135, 155);
    const StandardValues best = bestStandardValues(o, o.values, seriesOfKinds(o));
    EXPECT_EQ(best.values[2], 4.37);
    EXPECT_EQ(best.values[3], 0);
    EXPECT_NE(best.values[0], 57.4);
    EXPECT_NE(best.values[1], 0.0368);
}

} // namespace
} // namespace velmora
