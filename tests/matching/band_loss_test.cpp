// The band optimiser with lossy parts: a finite Q makes it minimise the
// transducer loss, whose figures agree with an independent computation of
// the power that reaches the load; the loss figures of a lossless network
// are its SWR figures; the optimum with Q 30 parts loses less than the
// ideal optimum does with the same parts; the report line carries the loss
// only where it was minimised.

#include "chart/chart_state.h"
#include "matching/band_objective.h"
#include "matching/band_optimiser.h"
#include "matching/optimise_report.h"
#include "matching/search_guard.h"
#include "network/conversions.h"
#include "network/end_point.h"
#include "network/network_state.h"
#include "program/program.h"
#include "support/network_fixture.h"
#include "support/scripted.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <complex>
#include <cstddef>
#include <span>

namespace velmora {
namespace {

using cplx = std::complex<double>;

void setQuality(int k, double q) {
    g.network.elementTable[static_cast<size_t>(k)][field::spare3] = q;
}

BandObjective overBand(double lowMHz, double highMHz) {
    std::array<double, bandFrequencyCount> f{};
    const int n = bandFrequencies(lowMHz, highMHz, f);
    return bandObjective(std::span<const double>(f.data(), static_cast<size_t>(n)));
}

// A series R + C load (the start point follows the frequency) behind a
// shunt C of Q 100 at the load and a series L of Q 40.
void lossyLNetwork() {
    test::blankChart(50, 145, 20);
    test::setStart({0, 0});
    g.chart.start.startMode = 2;
    g.chart.start.startUnitLetter = "C";
    g.chart.start.startRealPart = 6;
    g.chart.start.startValue = 90;
    test::setElement(1, {'C', 60, 'P'});
    test::setElement(2, {'L', 0.05, 'S'});
    setQuality(1, 100);
    setQuality(2, 40);
}

// G_T of the network above, by nodal arithmetic of its own: a source of 2
// (normalised) behind Z0 = 1, the load's conductance takes |V|²·Re(y).
struct Reached {
    double gain;
    double swr;
};
Reached reachedByHand(const BandObjective& o, int i) {
    const double w = 2 * o.pi * o.fMHz[static_cast<size_t>(i)];
    const Complex s = o.start[static_cast<size_t>(i)];
    const cplx yLoad = (1.0 - cplx{s.re, s.im}) / (1.0 + cplx{s.re, s.im});
    const double xc = -1 / (w * o.values[0] * 1e-6);
    const cplx yc = o.z0Ohm / cplx{std::fabs(xc) / 100, xc};
    const double xl = w * o.values[1];
    const cplx zl = cplx{xl / 40, xl} / o.z0Ohm;
    const cplx zNode = 1.0 / (yLoad + yc);
    const cplx zIn = zl + zNode;
    const cplx vNode = 2.0 / (1.0 + zIn) * zNode;
    const double gamma = std::abs((zIn - 1.0) / (zIn + 1.0));
    return {std::norm(vNode) * yLoad.real(), (1 + gamma) / (1 - gamma)};
}

TEST(BandLoss, FiguresAreThePowerThatReachesTheLoad) {
    test::ScriptedProgram program;
    lossyLNetwork();
    const BandObjective o = overBand(135, 155);
    ASSERT_TRUE(o.byLoss);
    const BandEvaluation e = evaluateBand(o, o.values);
    EXPECT_TRUE(e.figures.byLoss);
    double worstLoss = 0;
    double sumLoss = 0;
    double worstSwr = 0;
    for (int i = 0; i < o.frequencyCount; ++i) {
        const Reached r = reachedByHand(o, i);
        const double loss = -10 * std::log10(r.gain);
        worstLoss = std::max(worstLoss, loss);
        sumLoss += loss;
        worstSwr = std::max(worstSwr, r.swr);
        EXPECT_NEAR(e.magnitude[static_cast<size_t>(i)], std::sqrt(1 - r.gain), 1e-12);
    }
    EXPECT_NEAR(e.figures.worstLossDb, worstLoss, 1e-10);
    EXPECT_NEAR(e.figures.meanLossDb, sumLoss / o.frequencyCount, 1e-10);
    EXPECT_NEAR(e.figures.worstSwr, worstSwr, 1e-9 * worstSwr);

    // A series C of 0 pF lets nothing through: the loss is infinite, and
    // every finite band is better.
    test::setElement(2, {'C', 0, 'S'});
    setQuality(2, 40);
    const BandObjective broken = overBand(135, 155);
    const BandEvaluation none = evaluateBand(broken, broken.values);
    EXPECT_TRUE(std::isinf(none.figures.worstLossDb));
    EXPECT_EQ(guardedMagnitude(none.magnitude[0]), penaltyMagnitude); // to the search
    EXPECT_TRUE(betterFigures(e.figures, none.figures));

    // By the loss, the mean breaks a tie of the worst; the SWR is not asked.
    const BandFigures a{9, 9, 1.5, 1.0, true};
    const BandFigures b{1, 1, 1.5, 1.2, true};
    EXPECT_TRUE(betterFigures(a, b));
    EXPECT_FALSE(betterFigures(b, a));
    EXPECT_TRUE(betterFigures({1, 1, 1.4, 1.4, true}, a));
}

// Ideal L and C choose the SWR; judged by the loss anyway, a lossless
// network's √(1 - G_T) is its |Γ| from the elements' own outputs, and a Z's
// resistance or a line's attenuation do not choose the loss.
TEST(BandLoss, ALosslessNetworkIsJudgedAlikeBothWays) {
    test::ScriptedProgram program;
    test::blankChart(50, 100, 20);
    test::setStart({0.31, -0.42});
    test::setElement(1, {'C', 12.1, 'P'});
    test::setElement(2, {'L', 0.047, 'S'});
    test::setElement(3, {'T', 0.31, '0', 75.2, 0.66, 0});
    test::setElement(4, {'L', 0.21, 'P'});
    BandObjective o = overBand(90, 110);
    EXPECT_FALSE(o.byLoss);
    const BandEvaluation bySwr = evaluateBand(o, o.values);
    o.byLoss = true;
    const BandEvaluation byLoss = evaluateBand(o, o.values);
    for (size_t i = 0; i < bandFrequencyCount; ++i)
        EXPECT_NEAR(byLoss.magnitude[i], bySwr.magnitude[i], 1e-9) << i;
    EXPECT_NEAR(byLoss.figures.worstSwr, bySwr.figures.worstSwr, 1e-9 * bySwr.figures.worstSwr);

    test::setElement(5, {'Z', 18.5, 'S', -7.25});
    test::setElement(6, {'T', 0.12, '3', 50, 0.8, 0.1});
    EXPECT_FALSE(overBand(90, 110).byLoss);
}

// A two-section match of 5 ohm at 145 MHz over 10 MHz with Q 30 parts: the
// values the ideal optimiser finds lose more in those parts than the values
// the optimiser finds when it knows their Q.
TEST(BandLoss, KnowingTheQBeatsTheIdealOptimum) {
    test::ScriptedProgram program;
    test::blankChart(50, 145, 20);
    test::setStart(impedanceToGamma({0.1, 0}));
    test::setElement(1, {'C', 250, 'P'});
    test::setElement(2, {'L', 0.02, 'S'});
    test::setElement(3, {'C', 45, 'P'});
    test::setElement(4, {'L', 0.05, 'S'});
    const BandObjective ideal = overBand(140, 150);
    ASSERT_FALSE(ideal.byLoss);
    const BandOptimum idealBest = findBandOptimum(ideal);

    for (int k = 1; k <= 4; ++k) setQuality(k, 30);
    const BandObjective lossy = overBand(140, 150);
    ASSERT_TRUE(lossy.byLoss);
    const BandFigures idealWithQ = evaluateBand(lossy, idealBest.values).figures;
    const BandOptimum lossyBest = findBandOptimum(lossy);
    EXPECT_TRUE(lossyBest.figures.byLoss);
    EXPECT_EQ(lossyBest.figures.worstLossDb,
              evaluateBand(lossy, lossyBest.values).figures.worstLossDb);
    EXPECT_LT(lossyBest.figures.worstLossDb, idealWithQ.worstLossDb - 0.01)
        << "ideal optimum with Q 30: " << idealWithQ.worstLossDb << " dB";
    EXPECT_LT(lossyBest.figures.worstLossDb, evaluateBand(lossy, lossy.values).figures.worstLossDb);
}

TEST(BandLoss, TheReportLineCarriesTheLossOnlyWhereItWasMinimised) {
    test::ScriptedProgram program;
    lossyLNetwork();
    for (const bool lossy : {true, false}) {
        SCOPED_TRACE(lossy ? "Q" : "ideal");
        setQuality(1, lossy ? 100 : 0);
        setQuality(2, lossy ? 40 : 0);
        const BandObjective o = overBand(135, 155);
        OptimiseRecord r;
        r.lowMHz = 135;
        r.highMHz = 155;
        r.objective = &o;
        r.before = evaluateBand(o, o.values).figures;
        r.after = o.values;
        r.after[0] = 80;
        r.afterFigures = evaluateBand(o, r.after).figures;
        r.e24 = r.after;
        r.e24Figures = r.afterFigures;
        const nlohmann::json j = nlohmann::json::parse(optimiseReportLine(r));
        for (const char* part : {"before", "after", "e24"}) {
            SCOPED_TRACE(part);
            ASSERT_TRUE(j[part].contains("worstSwr"));
            EXPECT_EQ(j[part].contains("worstLossDb"), lossy);
            EXPECT_EQ(j[part].contains("meanLossDb"), lossy);
        }
        if (lossy) {
            EXPECT_EQ(j["before"]["worstLossDb"].get<double>(), r.before.worstLossDb);
            EXPECT_EQ(j["after"]["meanLossDb"].get<double>(), r.afterFigures.meanLossDb);
            EXPECT_NE(r.before.worstLossDb, r.afterFigures.worstLossDb);
        }
    }
}

} // namespace
} // namespace velmora
