// L-networks of lossy L and C: every solution, put into the tables with its
// Q, ends on the chart centre by the two-port of the cascade (not by the
// elements' own outputs); the same rows taken as ideal do not, so the loss
// was reckoned with; each topology offers its least lossy network first;
// and a load with no resistance to match still has no solution.

#include "network/element_setting.h"
#include "network/match_synthesis.h"
#include "network/network_state.h"
#include "network/two_port.h"
#include "program/program.h"
#include "support/network_fixture.h"
#include "support/scripted.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <cstddef>
#include <string>

namespace velmora {
namespace {

using cplx = std::complex<double>;

constexpr double z0 = 50;
constexpr double f0 = 145;

Complex gammaOf(cplx zOhm) {
    const cplx g = (zOhm - z0) / (zOhm + z0);
    return {g.real(), g.imag()};
}

MatchProblem lossyProblem(cplx zOhm, double inductorQ, double capacitorQ) {
    return {gammaOf(zOhm), z0, f0, 299.792, 3.1415927, inductorQ, capacitorQ};
}

struct AtF0 {
    double endMagnitude = 0;
    double gain = 0;
};

// The solution in rows 1 and 2 of the tables, with the Q it gives (or
// ideal), through the two-port of the cascade into the load.
AtF0 inTables(const MatchProblem& p, const MatchSolution& s, bool withQuality) {
    test::ScriptedProgram prog;
    test::blankChart(p.z0Ohm, p.f0MHz, 20);
    test::setStart(p.startGamma);
    for (int k = 1; k <= s.elementCount; ++k) {
        const MatchElement& e = s.elements[static_cast<size_t>(k - 1)];
        test::setElement(
            k, {static_cast<char>(e.kindCode), e.value, static_cast<char>(e.connectionCode)});
        g.network.elementTable[static_cast<size_t>(k)][field::spare3] = withQuality ? e.quality : 0;
    }
    const ChainMatrix m = cascadeChainMatrix(currentElementSetting());
    const Complex end = sourceSideGamma(m, p.startGamma);
    return {std::hypot(end.re, end.im), transducerGain(m, p.startGamma)};
}

char firstConnection(const MatchSolution& s) {
    return static_cast<char>(s.elements[0].connectionCode);
}

TEST(LossyMatch, EverySolutionEndsOnTheCentreWithItsLosses) {
    struct Case {
        const char* name;
        cplx zOhm;
        double inductorQ;
        double capacitorQ;
        bool bothTopologies; // resistance and conductance below 1
    };
    const Case cases[] = {
        {"1 ohm, Q 60 / 200", {1, 0}, 60, 200, false},
        {"12 - j30 ohm, Q 30", {12, -30}, 30, 30, true},
        {"12 - j30 ohm, Q 3", {12, -30}, 3, 3, true},
        {"25 - j40 ohm, lossy L only", {25, -40}, 30, 0, true},
        {"25 - j40 ohm, lossy C only", {25, -40}, 0, 50, true},
        {"on the unit-resistance circle, Q 30", {50, 35}, 30, 30, false},
        {"2000 ohm, Q 0.5", {2000, 0}, 0.5, 0.5, false},
        // A shunt element of Q 1 adds as much conductance as it cancels
        // susceptance: series first has no network left.
        {"0.5 + j10 ohm, Q 1", {0.5, 10}, 1, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const MatchProblem p = lossyProblem(c.zOhm, c.inductorQ, c.capacitorQ);
        const MatchSolutions all = matchSolutions(MatchKind::lNetwork, p);
        ASSERT_GT(all.count, 0);
        bool shuntFirst = false;
        bool seriesFirst = false;
        for (int i = 0; i < all.count; ++i) {
            SCOPED_TRACE("solution " + std::to_string(i + 1));
            const MatchSolution& s = all.solutions[static_cast<size_t>(i)];
            (firstConnection(s) == connectParallel ? shuntFirst : seriesFirst) = true;
            bool lossy = false;
            for (int k = 0; k < s.elementCount; ++k) {
                const MatchElement& e = s.elements[static_cast<size_t>(k)];
                const bool inductor = static_cast<char>(e.kindCode) == kindInductor;
                EXPECT_EQ(e.quality, inductor ? c.inductorQ : c.capacitorQ);
                EXPECT_GT(e.value, 0);
                lossy = lossy || e.quality > 0;
            }
            const AtF0 real = inTables(p, s, true);
            EXPECT_LT(real.endMagnitude, 1e-6);
            if (lossy) {
                EXPECT_LT(real.gain, 1); // what the parts burn
                EXPECT_GT(inTables(p, s, false).endMagnitude, 1e-5);
            }
        }
        EXPECT_TRUE(shuntFirst || seriesFirst);
        if (c.bothTopologies) {
            EXPECT_TRUE(shuntFirst && seriesFirst);
        }
    }
}

// Of each topology the network that lets more power through comes first.
TEST(LossyMatch, EachTopologyOffersItsLeastLossyNetworkFirst) {
    const MatchProblem p = lossyProblem({12, -30}, 25, 80);
    const MatchSolutions all = matchSolutions(MatchKind::lNetwork, p);
    ASSERT_EQ(all.count, 4);
    for (int i = 0; i + 1 < all.count; ++i) {
        const MatchSolution& a = all.solutions[static_cast<size_t>(i)];
        const MatchSolution& b = all.solutions[static_cast<size_t>(i + 1)];
        if (firstConnection(a) == firstConnection(b)) {
            EXPECT_GE(inTables(p, a, true).gain, inTables(p, b, true).gain);
        }
    }
    EXPECT_EQ(firstConnection(all.solutions[0]), connectParallel);
    EXPECT_EQ(firstConnection(all.solutions[3]), connectSeries);
}

// A lossy network could end on the centre in front of a pure reactance,
// but no power would reach it: no solution, as without the loss.
TEST(LossyMatch, ALoadWithNoResistanceToMatchHasNone) {
    for (const cplx z : {cplx{0, 30}, cplx{-5, 20}})
        EXPECT_EQ(matchSolutions(MatchKind::lNetwork, lossyProblem(z, 30, 30)).count, 0);
}

} // namespace
} // namespace velmora
