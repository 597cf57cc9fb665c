// The regulation keys through the real main loop: each key multiplies once,
// the evaluation waits for the first pass that finds no key, F7 cycles the
// step, + and - move f0 and redraw at once.

#include "chart/regulation.h"
#include "platform/headless/headless_host.h"
#include "platform/host.h"
#include "platform/keyboard.h"
#include "platform/program_reset.h"
#include "platform/text.h"
#include "program/program.h"
#include "shell/main_loop.h"
#include "shell/start_up.h"
#include "support/network_fixture.h"
#include "ui/language.h"
#include "ui/screen_layout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace velmora {
namespace {

// A scripted host that notes, at every poll, the output of element 1 and
// whether an evaluation is due.
class ObservingHost : public HeadlessHost {
  public:
    using HeadlessHost::HeadlessHost;
    void poll() override {
        outputs.push_back(g.network.nodeTable[1][node::gammaIm]);
        HeadlessHost::poll();
    }
    std::vector<double> outputs;
    // How many times the output of element 1 changed between polls.
    int changes() const {
        int n = 0;
        for (size_t i = 1; i < outputs.size(); ++i) n += outputs[i] != outputs[i - 1];
        return n;
    }
};

class Regulation : public testing::Test {
  protected:
    // A network of `count` series L elements of 0.1 µH on the chart, then the
    // script typed into the main loop until it is used up.
    void run(int count, const std::string& script, const std::string& trace = "") {
        setUp(count, script, trace, 5);
        try {
            mainLoop();
        } catch (const ProgramEnd&) {
        }
    }
    void setUp(int count, const std::string& script, const std::string& trace, long idlePolls) {
        std::string error;
        ASSERT_TRUE(checkKeyScript(script, error)) << error;
        host_ = std::make_unique<ObservingHost>(ScriptFeeder(script), idlePolls, trace);
        resetProgram(host_.get());
        g.ui.language = "E";
        loadLanguageTexts();
        drawScreenFrame();
        showKeyLegend();
        g.network.selectedElement = 9;
        test::blankChart(50, 100, 20);
        test::setStart({0.3, -0.1});
        for (int k = 1; k <= count; ++k) test::setElement(k, {'L', 0.1, 'S', 50});
        if (count > 0) test::evaluateFrom(1);
        installFunctionKeyHandler(7, cycleRegulationStep);
        enableFunctionKey(7);
    }
    void TearDown() override { g.platform.host = nullptr; }
    double value(int k) const {
        return g.network.elementTable[static_cast<size_t>(k)][field::value];
    }
    std::unique_ptr<ObservingHost> host_;
};

TEST_F(Regulation, RaiseThenLowerIsNotTheIdentity) {
    run(1, "AZ");
    EXPECT_DOUBLE_EQ(value(1), 0.1 * 1.01 * 0.99);
    EXPECT_NEAR(value(1) / 0.1, 0.9999, 1e-15);
}

TEST_F(Regulation, TenRaisesAtStep1000) {
    run(1, "{F7}" + std::string(10, 'A'));
    EXPECT_EQ(g.network.regulationStep, 1000);
    EXPECT_NEAR(value(1) / 0.1, 2.5937424601, 1e-9);
}

TEST_F(Regulation, F7CyclesWithABeepEachTime) {
    const std::string trace = ::testing::TempDir() + "regulation-trace.txt";
    run(1, "{F7}{F7}{F7}", trace);
    EXPECT_EQ(g.network.regulationStep, 100);
    std::FILE* f = std::fopen(trace.c_str(), "r");
    ASSERT_NE(f, nullptr);
    int beeps = 0;
    char line[64];
    while (std::fgets(line, sizeof line, f)) beeps += std::string(line) == "beep\n";
    std::fclose(f);
    EXPECT_EQ(beeps, 3);
}

TEST_F(Regulation, AKeyBeyondTheElementCountDoesNothing) {
    run(7, "K,k;");
    EXPECT_EQ(value(8), 0);
    EXPECT_EQ(g.network.evalPending, 0);
    EXPECT_EQ(host_->changes(), 0);
}

TEST_F(Regulation, AHeldKeyEvaluatesOnceAfterTheBurst) {
    run(1, "{A*25}");
    EXPECT_NEAR(value(1), 0.1 * std::pow(1.01, 25), 1e-15);
    EXPECT_EQ(host_->changes(), 1);
    // Typed with pauses, the same keys evaluate after each one.
    run(1, "AAAAA");
    EXPECT_EQ(host_->changes(), 5);
}

TEST_F(Regulation, KeysTypedAheadEvaluateFromTheLowestElementChanged) {
    setUp(3, "", "", 1000);
    const Complex before = test::nodeGamma(3);
    raiseValue(3);
    raiseValue(1);
    EXPECT_EQ(g.network.evalFirst, 1);
    EXPECT_EQ(g.network.evalLast, 3);
    mainLoopPass(); // no key: the evaluation runs
    EXPECT_EQ(g.network.evalPending, 0);
    EXPECT_NE(test::nodeGamma(3).im, before.im);
    EXPECT_GT(test::nodeGamma(1).im, 0); // element 1 was redone as well
}

TEST_F(Regulation, ImpedanceParameterOfAnInductorMovesNothing) {
    run(1, "aaa");
    EXPECT_NEAR(g.network.elementParams[1][param::impedanceParam], 50 * std::pow(1.01, 3), 1e-12);
    EXPECT_EQ(host_->changes(), 0); // evaluated, but the output is the same
}

TEST_F(Regulation, FrequencyKeysRedrawAtOnce) {
    run(1, "++-");
    EXPECT_DOUBLE_EQ(g.network.f0MHz, 101);
    EXPECT_EQ(g.network.evalPending, 0);
    // Each key moved the output on its own pass, with no deferral.
    EXPECT_EQ(host_->changes(), 3);
}

} // namespace
} // namespace velmora
