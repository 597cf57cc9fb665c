// ctrl-L with the Q that new L and C get: the solution taken has it in its
// rows' spare3, and the network, evaluated by the two-port of its rows,
// ends on the chart centre at f0 while its parts burn some of the power.

#include "matching/synthesis_dialog.h"
#include "network/conversions.h"
#include "network/element_setting.h"
#include "network/network_state.h"
#include "network/two_port.h"
#include "program/program.h"
#include "support/network_fixture.h"
#include "support/scripted.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <string>

namespace velmora {
namespace {

TEST(SynthesisQuality, TheNetworkTakenHasTheQAndEndsOnTheCentre) {
    struct Case {
        const char* digit;
        char firstConnection;
    };
    for (const Case c : {Case{"1", connectParallel}, Case{"3", connectSeries}}) {
        SCOPED_TRACE(c.digit);
        test::ScriptedProgram program(std::string("L{Idle 2}") + c.digit + "{Idle 2}{Enter}");
        test::blankChart(50, 145, 20);
        test::setStart(impedanceToGamma({0.24, -0.6})); // 12 - j30 ohm
        g.network.newInductorQuality = 40;
        g.network.newCapacitorQuality = 120;
        synthesiseMatch();
        ASSERT_EQ(elementRowsInUse(g.network.elementCount), 2);
        EXPECT_EQ(codeCharacter(g.network.elementTable[1][field::connectionCode]),
                  c.firstConnection);
        for (size_t k = 1; k <= 2; ++k) {
            const auto& row = g.network.elementTable[k];
            const bool inductor = codeCharacter(row[field::kindCode]) == kindInductor;
            EXPECT_EQ(row[field::spare3], inductor ? 40 : 120) << k;
        }
        const Complex start{g.network.nodeTable[0][node::gammaRe],
                            g.network.nodeTable[0][node::gammaIm]};
        const ChainMatrix m = cascadeChainMatrix(currentElementSetting());
        const Complex end = sourceSideGamma(m, start);
        EXPECT_LT(std::hypot(end.re, end.im), 1e-6);
        const TransducerLoss loss = networkTransducerLoss();
        EXPECT_GT(loss.dissipatedDb, 0.01);
        EXPECT_LT(loss.mismatchDb, 1e-9);
    }
}

} // namespace
} // namespace velmora
