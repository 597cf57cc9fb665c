// The Monte Carlo run: the tolerance questions, the clamped trial count, the
// random factors in their order, the marks, and the nominal network put back
// exactly however the run ends.

#include "analysis/monte_carlo.h"
#include "analysis/run_fixture.h"
#include "chart/marks.h"
#include "network/network_state.h"
#include "platform/timing.h"
#include "support/network_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <vector>

namespace velmora {
namespace {

using test::cells;
using test::chartArea;
using test::RunSession;

// One element of every kind from the chart centre, values that no factor of
// 1 leaves unchanged by accident.
void fourElements() {
    test::setStart({0, 0});
    test::setElement(1, {'Z', 33.3, 'S', -12.7});
    test::setElement(2, {'C', 12.1, 'P'});
    test::setElement(3, {'L', 0.047, 'S'});
    test::setElement(4, {'T', 0.31, '0', 75.2, 0.66, 0.4});
    test::evaluateFrom(1);
}

// The five tolerances in percent and N, as typed.
std::string answers(const std::string& z, const std::string& c, const std::string& l,
                    const std::string& length, const std::string& impedance, const std::string& n) {
    std::string keys;
    for (const std::string* a : {&z, &c, &l, &length, &impedance, &n}) keys += *a + "{Enter}";
    return keys;
}

int beeps(const std::vector<std::string>& trace) {
    return static_cast<int>(std::count(trace.begin(), trace.end(), "beep"));
}

struct NetworkTables {
    ElementTable elements;
    ElementParamTable params;
};

NetworkTables tables() {
    return {g.network.elementTable, g.network.elementParams};
}

bool bitForBit(const NetworkTables& a, const NetworkTables& b) {
    return std::memcmp(&a.elements, &b.elements, sizeof a.elements) == 0 &&
           std::memcmp(&a.params, &b.params, sizeof a.params) == 0;
}

TEST(MonteCarlo, ZeroTolerancesMarkOnePointAndKShowsTwoFromTheSecondTrial) {
    RunSession run(answers("0", "0", "0", "0", "0", "5"));
    fourElements();
    std::vector<std::string> trials;
    std::vector<std::string> counter;
    run.onCheck([&] {
        trials.push_back(cells(23, 62, 3));
        counter.push_back(cells(23, 71, 3));
        EXPECT_EQ(cells(22, 60, 19), "    MonteCarlo     ");
        EXPECT_EQ(cells(23, 60, 2), "N=");
        EXPECT_EQ(cells(24, 60, 19), "press <ESC> to quit");
    });
    runMonteCarlo();
    EXPECT_EQ(trials, (std::vector<std::string>{" 1 ", " 2 ", " 3 ", " 4 ", " 5 "}));
    EXPECT_EQ(counter, (std::vector<std::string>{" 1 ", " 2 ", " 2 ", " 2 ", " 2 "}));
    EXPECT_EQ(g.chart.markCount, 1);
    EXPECT_EQ(cells(24, 60, 19), std::string(19, ' '));
}

// N is clamped to 0..99999 with a beep; a fraction runs its whole part.
TEST(MonteCarlo, TrialCountIsClampedWithABeep) {
    struct Case {
        const char* typed;
        const char* after; // keys typed during the run
        double trialCount;
        long trials;
        int beeps;
    };
    const Case cases[] = {
        {"2.5", "", 2.5, 2, 0},
        {"0", "", 0, 0, 0},
        {"-1", "", 0, 0, 1},
        {"100000", "{Esc}", 99999, 2, 1}, // ESC at the second check
    };
    for (const Case& c : cases) {
        RunSession run(answers("1", "1", "1", "1", "1", c.typed) + c.after);
        fourElements();
        const NetworkTables before = tables();
        runMonteCarlo();
        EXPECT_EQ(g.analysis.trialCount, c.trialCount) << c.typed;
        EXPECT_EQ(run.host().checkCount(), c.trials) << c.typed;
        EXPECT_EQ(beeps(run.trace()), c.beeps) << c.typed;
        EXPECT_TRUE(bitForBit(tables(), before)) << c.typed;
        if (c.trials == 0) {
            EXPECT_EQ(g.chart.markCount, 0);
        }
    }
}

// Every way out (all trials done, ESC, the full buffer) puts the nominal
// values back as they were, and redraws the nominal trajectory: with the
// marks taken off again the chart is as before F10.
TEST(MonteCarlo, EveryWayOutRestoresTheNominalNetworkExactly) {
    struct Case {
        const char* name;
        std::string script;
        double marks;
    };
    const Case cases[] = {
        {"trials done", answers("10", "10", "10", "10", "10", "30"), -1},
        {"ESC", answers("10", "10", "10", "10", "10", "99999") + "{Idle 5}{Esc}", -1},
        {"buffer full", answers("100", "100", "100", "100", "100", "99999"), 5000},
    };
    for (const Case& c : cases) {
        RunSession run(c.script);
        fourElements();
        g.network.elementTable[1][field::value] = 1.0 / 3; // a value with every bit in use
        test::evaluateFrom(1);
        const NetworkTables before = tables();
        const std::vector<uint8_t> chart = chartArea();
        const std::vector<uint8_t> prompt = test::promptAreaPixels();
        runMonteCarlo();
        EXPECT_TRUE(bitForBit(tables(), before)) << c.name;
        EXPECT_EQ(g.network.pointsPerArc, 20) << c.name;
        EXPECT_EQ(g.network.drawnPointsPerArc, 20) << c.name;
        EXPECT_TRUE(test::promptAreaPixels() == prompt) << c.name;
        if (c.marks >= 0) {
            EXPECT_EQ(g.chart.markCount, c.marks) << c.name;
        }
        EXPECT_GT(g.chart.markCount, 1) << c.name;
        eraseMarks();
        EXPECT_TRUE(chartArea() == chart) << c.name;
    }
}

// The factors (2 (u - 0.5)) tol + 1 from one uniform number each, drawn per
// element in order, the value's before the impedance's; the tolerance of C
// takes 150 % without a question, Z's is asked again after a beep.
TEST(MonteCarlo, FactorsFollowTheRandomSequenceWithinTheirBands) {
    RunSession run("150{Enter}" + answers("7", "150", "3", "11", "13", "4"));
    fourElements();
    const NetworkTables nominal = tables();
    std::vector<NetworkTables> trials;
    run.onCheck([&] { trials.push_back(tables()); });
    const uint64_t sequence = g.platform.chance.state;
    runMonteCarlo();
    EXPECT_EQ(beeps(run.trace()), 1);
    EXPECT_EQ(g.analysis.tolC, 1.5);
    ASSERT_EQ(trials.size(), 4u);

    g.platform.chance.state = sequence;
    const auto factor = [](double tol) { return (2 * (randomUniform() - 0.5)) * tol + 1; };
    const std::array<std::array<double, 2>, 5> tolerances{
        {{}, {0.07, 0.07}, {1.5, 0}, {0.03, 0}, {0.11, 0.13}}};
    for (const NetworkTables& trial : trials) {
        for (size_t i = 1; i <= 4; ++i) {
            const auto& n = nominal.elements[i];
            const bool twoFactors = n[field::kindCode] == 'Z' || n[field::kindCode] == 'T';
            const double fv = factor(tolerances[i][0]);
            const double fw = twoFactors ? factor(tolerances[i][1]) : 1;
            const double v = trial.elements[i][field::value];
            const double w = trial.params[i][param::impedanceParam];
            EXPECT_EQ(v, fv * n[field::value]) << "element " << i;
            EXPECT_EQ(w, twoFactors ? fw * nominal.params[i][param::impedanceParam]
                                    : nominal.params[i][param::impedanceParam]);
            EXPECT_GE(fv, 1 - tolerances[i][0]);
            EXPECT_LT(fv, 1 + tolerances[i][0]);
            if (twoFactors) {
                EXPECT_GE(fw, 1 - tolerances[i][1]);
                EXPECT_LT(fw, 1 + tolerances[i][1]);
            }
            // Nothing else of the element is varied.
            EXPECT_EQ(trial.elements[i][field::kindCode], n[field::kindCode]);
            EXPECT_EQ(trial.elements[i][field::connectionCode], n[field::connectionCode]);
            EXPECT_EQ(trial.params[i][param::velocityFactor],
                      nominal.params[i][param::velocityFactor]);
            EXPECT_EQ(trial.params[i][param::attenuationDbPerM],
                      nominal.params[i][param::attenuationDbPerM]);
        }
    }
}

// The random sequence is never reseeded: a second run draws other values.
TEST(MonteCarlo, TwoRunsGiveDifferentClouds) {
    // The first run's twenty key checks take what is typed meanwhile.
    const std::string run20 = answers("5", "5", "5", "5", "5", "20");
    RunSession run(run20 + "{Idle 25}" + run20);
    fourElements();
    runMonteCarlo();
    const auto first = g.chart.markBuffer;
    const double firstCount = g.chart.markCount;
    eraseMarks(); // a clean chart, so the second run's marks are not hidden by the first
    runMonteCarlo();
    ASSERT_GT(firstCount, 5);
    ASSERT_GT(g.chart.markCount, 5);
    const auto count = static_cast<size_t>(std::min(firstCount, g.chart.markCount));
    EXPECT_FALSE(std::equal(first.begin(), first.begin() + static_cast<long>(count),
                            g.chart.markBuffer.begin()));
}

} // namespace
} // namespace velmora
