// The band objective against the sweep: at every frequency a sweep step
// evaluates, the objective's end point is the sweep's to the last bit, for
// every element kind and connection and for start points that stay put and
// that follow the frequency (a series C, a parallel L, a measured load
// referenced to another resistance).

#include "analysis/frequency_sweep.h"
#include "analysis/run_fixture.h"
#include "matching/band_objective.h"
#include "network/end_point.h"
#include "program/program.h"
#include "support/network_fixture.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace velmora {
namespace {

struct SweptStep {
    double fMHz;
    Complex gamma;
};

// Every element kind, series and parallel, a line section and the four
// stubs, with loss.
void everyKind() {
    test::setElement(1, {'Z', 18.5, 'S', -7.25});
    test::setElement(2, {'C', 12.1, 'P'});
    test::setElement(3, {'L', 0.047, 'S'});
    test::setElement(4, {'T', 0.31, '0', 75.2, 0.66, 0.4});
    test::setElement(5, {'T', 0.12, '3', 50, 0.8, 0.1});
    test::setElement(6, {'Z', 220, 'P', 35});
    test::setElement(7, {'T', 0.07, '2', 60, 0.7, 0});
    test::setElement(8, {'L', 0.21, 'P'});
}

void lineStubs() {
    test::setElement(1, {'T', 0.19, '1', 45, 0.66, 0.2});
    test::setElement(2, {'C', 33, 'S'});
    test::setElement(3, {'T', 0.23, '4', 80, 0.9, 0.05});
}

enum class Start { fixedGamma, seriesC, parallelL, measured };

void startAs(Start start) {
    StartSpec& s = g.chart.start;
    switch (start) {
    case Start::fixedGamma:
        test::setStart({0.31, -0.42});
        s.startMode = 0;
        break;
    case Start::seriesC:
        test::setStart({0, 0});
        s.startMode = 2;
        s.startUnitLetter = "C";
        s.startRealPart = 13.7;
        s.startValue = 41.3;
        break;
    case Start::parallelL:
        test::setStart({0, 0});
        s.startMode = 5;
        s.startUnitLetter = "L";
        s.startRealPart = 0.0123;
        s.startValue = 0.083;
        break;
    case Start::measured:
        test::setStart({0, 0});
        s.startMode = measuredStartMode;
        g.chart.measuredLoad.points = {
            {94, {0.52, -0.31}}, {99, {0.21, 0.44}}, {103, {-0.4, 0.1}}, {111, {0.05, -0.61}}};
        g.chart.measuredLoad.referenceOhm = 75;
        break;
    }
}

std::vector<SweptStep> sweep(test::RunSession& run) {
    std::vector<SweptStep> steps;
    run.onCheck([&] { steps.push_back({g.network.f0MHz, endPointGamma()}); });
    runFrequencySweep();
    return steps;
}

bool sameBits(double a, double b) {
    return std::bit_cast<uint64_t>(a) == std::bit_cast<uint64_t>(b);
}

TEST(BandObjective, EndPointIsTheSweepsAtEveryFrequency) {
    struct Case {
        const char* name;
        Start start;
        void (*network)();
    };
    const Case cases[] = {{"fixed", Start::fixedGamma, everyKind},
                          {"series C", Start::seriesC, everyKind},
                          {"parallel L", Start::parallelL, lineStubs},
                          {"measured", Start::measured, everyKind},
                          {"measured, stubs", Start::measured, lineStubs}};
    for (const Case& c : cases) {
        // 90.25 .. 109.75 in steps of 0.75: 27 frequencies, between and
        // outside the measured ones.
        test::RunSession run("90.25{Enter}110{Enter}0.75{Enter}");
        startAs(c.start);
        c.network();
        test::evaluateFrom(1);
        const std::vector<SweptStep> steps = sweep(run);
        ASSERT_EQ(steps.size(), 27u) << c.name;
        for (size_t first = 0; first < steps.size(); first += bandFrequencyCount) {
            std::vector<double> f;
            for (size_t i = first; i < steps.size() && f.size() < bandFrequencyCount; ++i)
                f.push_back(steps[i].fMHz);
            const BandObjective o = bandObjective(f);
            for (size_t i = 0; i < f.size(); ++i) {
                const Complex want = steps[first + i].gamma;
                const Complex got = bandEndGamma(o, o.values, static_cast<int>(i));
                EXPECT_TRUE(sameBits(got.re, want.re) && sameBits(got.im, want.im))
                    << c.name << " at " << f[i] << " MHz: " << got.re << " " << got.im
                    << " against " << want.re << " " << want.im;
            }
        }
    }
}

TEST(BandObjective, WorstAndMeanSwrOverTheBand) {
    test::ScriptedProgram program;
    test::blankChart(50, 100, 20);
    test::setStart({0.5, 0}); // 150 ohm
    test::setElement(1, {'L', 0.1, 'S'});
    std::array<double, bandFrequencyCount> f{};
    ASSERT_EQ(bandFrequencies(90, 110, f), bandFrequencyCount);
    EXPECT_EQ(f[0], 90);
    EXPECT_EQ(f[20], 110);
    EXPECT_DOUBLE_EQ(f[10], 100);
    const BandObjective o = bandObjective(f);
    const BandEvaluation e = evaluateBand(o, o.values);
    double worst = 0;
    double sum = 0;
    for (int i = 0; i < bandFrequencyCount; ++i) {
        const double swr = endPointSwr(bandEndGamma(o, o.values, i));
        worst = std::max(worst, swr);
        sum += swr;
    }
    EXPECT_EQ(e.figures.worstSwr, worst);
    EXPECT_DOUBLE_EQ(e.figures.meanSwr, sum / bandFrequencyCount);
    // The highest frequency has the largest reactance, so the worst SWR.
    EXPECT_EQ(worst, endPointSwr(bandEndGamma(o, o.values, 20)));

    // A series C of 0 pF has no end point: the worst and the mean are
    // infinite, and every finite band is better.
    test::setElement(1, {'C', 0, 'S'});
    const BandObjective broken = bandObjective(f);
    const BandFigures none = evaluateBand(broken, broken.values).figures;
    EXPECT_TRUE(std::isinf(none.worstSwr));
    EXPECT_TRUE(betterFigures(e.figures, none));
    EXPECT_FALSE(betterFigures(none, e.figures));
    // The same worst SWR: the mean decides.
    EXPECT_TRUE(betterFigures({2, 1.5}, {2, 1.6}));
    EXPECT_FALSE(betterFigures({2, 1.6}, {2, 1.5}));
}

} // namespace
} // namespace velmora
