// The guards every search is held to: the evaluation bound, the time bound
// on the host's clock (the headless host's virtual time, which only waits
// advance, so a test drives it with waits of its own), ESC, the finite
// magnitudes NLopt is given; and the band optimiser under them, on a load
// that once caught COBYLA for ever.

#include "matching/band_objective.h"
#include "matching/band_optimiser.h"
#include "matching/search_guard.h"
#include "network/conversions.h"
#include "platform/timing.h"
#include "program/program.h"
#include "support/network_fixture.h"
#include "support/scripted.h"
#include "support/time_limit.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <span>

namespace velmora {
namespace {

// Each check takes a second of the host's clock and answers what it is told.
struct SlowCheck {
    int calls = 0;
    bool escape = false;
};

bool slowCheck(void* context) {
    auto& c = *static_cast<SlowCheck*>(context);
    ++c.calls;
    waitSeconds(1);
    return c.escape;
}

TEST(SearchGuard, EndsAtTheEvaluationBound) {
    test::ScriptedProgram program;
    SearchGuard guard = startSearch({3, 1, 1}, nullptr, nullptr);
    EXPECT_FALSE(countSearchEvaluation(guard));
    EXPECT_FALSE(countSearchEvaluation(guard));
    EXPECT_TRUE(countSearchEvaluation(guard));
    EXPECT_EQ(guard.end, SearchEnd::evaluations);
}

TEST(SearchGuard, EndsWhenTheHostsClockPassesTheBoundOrAtTheCheck) {
    test::ScriptedProgram program;
    waitSeconds(100); // the guard counts from its own start
    SlowCheck check;
    SearchGuard guard = startSearch({1000, 1, 5}, slowCheck, &check);
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(searchMustStop(guard)) << i;
    EXPECT_TRUE(searchMustStop(guard)); // five seconds have passed: not asked again
    EXPECT_EQ(guard.end, SearchEnd::time);
    EXPECT_EQ(check.calls, 5);

    check.escape = true;
    SearchGuard escaped = startSearch({1000, 1, 5}, slowCheck, &check);
    EXPECT_TRUE(searchMustStop(escaped));
    EXPECT_EQ(escaped.end, SearchEnd::escape);
}

TEST(SearchGuard, HandsNLoptOnlyFiniteMagnitudes) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const std::array<std::array<double, 2>, 6> cases{{{0, 0},
                                                      {0.999, 0.999},
                                                      {1, penaltyMagnitude},
                                                      {1.0091, penaltyMagnitude},
                                                      {inf, penaltyMagnitude},
                                                      {nan, penaltyMagnitude}}};
    for (const auto& [magnitude, given] : cases) EXPECT_EQ(guardedMagnitude(magnitude), given);
}

// A load of -50 + j10 ohm in Z0 = 50 ohm (Γ as the start-point dialog puts
// it), which reflects more than it is given, behind a parallel C and a
// series L, over a band of 1 Hz at 100 MHz: 21 constraints that differ in
// their last digits, on which COBYLA once cycled without calling back.
BandObjective activeLoadOverOneHertz() {
    test::blankChart(50, 100, 20);
    test::setStart({1.0000000000000007, 10.000199999999998});
    test::setElement(1, {'C', 15.92, 'P'});
    test::setElement(2, {'L', 0.07958, 'S'});
    std::array<double, bandFrequencyCount> f{};
    const int n = bandFrequencies(100, 100.000001, f);
    return bandObjective(std::span<const double>(f.data(), static_cast<size_t>(n)));
}

bool slowBandCheck(const BandOptimum&, void* context) {
    return slowCheck(context);
}

TEST(SearchGuard, BandSearchOnAnActiveLoadEnds) {
    test::ScriptedProgram program;
    const BandObjective o = activeLoadOverOneHertz();
    EXPECT_FALSE(bandHasResistanceToMatch(o)); // the dialog refuses it
    const test::TimeLimit limit;               // a search caught for ever fails here
    const BandOptimum best = findBandOptimum(o);
    EXPECT_GT(best.evaluations, 1);
    EXPECT_EQ(best.end, SearchEnd::none);
}

TEST(SearchGuard, BandSearchEndsAtItsTimeBoundKeepingTheBestPoint) {
    test::ScriptedProgram program;
    test::blankChart(50, 100, 20);
    test::setStart(impedanceToGamma({0.24, -0.6})); // 12 - j30 ohm
    test::setElement(1, {'L', 0.05, 'S'});
    test::setElement(2, {'C', 30, 'P'});
    test::setElement(3, {'L', 0.05, 'S'});
    test::setElement(4, {'C', 30, 'P'});
    std::array<double, bandFrequencyCount> f{};
    const int n = bandFrequencies(90, 110, f);
    const BandObjective o =
        bandObjective(std::span<const double>(f.data(), static_cast<size_t>(n)));
    ASSERT_TRUE(bandHasResistanceToMatch(o));

    SlowCheck check;
    const BandOptimum best = findBandOptimum(o, slowBandCheck, &check);
    EXPECT_EQ(best.end, SearchEnd::time);
    EXPECT_EQ(check.calls, static_cast<int>(bandSearchLimits.searchSeconds));
    EXPECT_LT(best.evaluations, bandSearchLimits.evaluations);
    const BandFigures before = evaluateBand(o, o.values).figures;
    EXPECT_LT(best.figures.worstSwr, before.worstSwr);
    EXPECT_EQ(evaluateBand(o, best.values).figures.worstSwr, best.figures.worstSwr);
}

} // namespace
} // namespace velmora
