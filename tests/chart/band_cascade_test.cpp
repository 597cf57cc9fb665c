// The band's cascade, one point per arc at any frequency, against the
// network's two-port at that frequency: the same end point, L and C with
// their Q included.

#include "chart/band_cascade.h"
#include "network/program_constants.h"
#include "network/two_port.h"
#include "program/program.h"
#include "support/network_fixture.h"
#include "support/scripted.h"

#include <gtest/gtest.h>

#include <cmath>

namespace velmora {
namespace {

TEST(BandCascade, EndsWhereTheTwoPortDoesWithLossyParts) {
    test::ScriptedProgram program;
    test::blankChart(50, 100, 10);
    test::setStart({0.4, -0.3});
    test::setElement(1, {'L', 0.08, 'S'});
    test::setElement(2, {'C', 15, 'P'});
    test::setElement(3, {'C', 30, 'S'});
    test::setElement(4, {'L', 0.2, 'P'});
    const double quality[] = {30, 55, 0, 12};
    for (size_t k = 1; k <= 4; ++k) g.network.elementTable[k][field::spare3] = quality[k - 1];
    test::evaluateFrom(1);
    const BandCascade c = bandCascadeOfTables();
    const Complex load{0.4, -0.3};
    for (const double f : {60.0, 100.0, 143.5, 210.0}) {
        const Complex end = bandCascadeEnd(c, load, f);
        const ElementSetting at{50, f, pi, g.network.lightSpeed};
        const Complex expected = sourceSideGamma(cascadeChainMatrix(at), load);
        EXPECT_NEAR(end.re, expected.re, 1e-12) << f;
        EXPECT_NEAR(end.im, expected.im, 1e-12) << f;
    }
    // With every Q dropped the end point moves: the parts' losses were used.
    for (size_t k = 1; k <= 4; ++k) g.network.elementTable[k][field::spare3] = 0;
    const Complex ideal = bandCascadeEnd(bandCascadeOfTables(), load, 100);
    const Complex lossy = bandCascadeEnd(c, load, 100);
    EXPECT_GT(std::hypot(ideal.re - lossy.re, ideal.im - lossy.im), 1e-3);
}

} // namespace
} // namespace velmora
