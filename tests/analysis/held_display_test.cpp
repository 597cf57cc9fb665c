// A run's running display held while no one looks: the same script on a host
// that looks at every key check (so every step prints its display) and on one
// that looks only at F12's pictures leaves the same screen, the same trace
// and the same pictures, also where a step's readout keeps a quantity of the
// readout before it, f0 is asked again, f0's field grows wider, and the run
// ends at ESC or at the full buffer.

#include "analysis/frequency_sweep.h"
#include "analysis/monte_carlo.h"
#include "chart/cursor_readout.h"
#include "platform/headless/headless_host.h"
#include "platform/program_reset.h"
#include "program/program.h"
#include "support/chart_screen.h"
#include "support/network_fixture.h"
#include "support/scripted.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace velmora {
namespace {

struct Seen {
    std::vector<uint8_t> screen;
    std::vector<std::vector<uint8_t>> whileWaiting; // a window shows the screen during a wait
    std::vector<std::string> trace;
    std::vector<std::string> pictures; // velmora-1.png, ... as bytes
    double stepsRun = 0;
};

class WaitWatchingHost : public HeadlessHost {
  public:
    WaitWatchingHost(const std::string& keys, const std::string& tracePath, ScreenWatch watch)
        : HeadlessHost(test::feederFor(keys), 1000, tracePath, watch) {}
    void wait(double seconds) override {
        screens.push_back(g.platform.screen.pixels);
        HeadlessHost::wait(seconds);
    }
    std::vector<std::vector<uint8_t>> screens;
};

struct Case {
    const char* name;
    std::function<void()> network; // on the English chart, Z0 = 50, f0 = 100
    std::string keys;              // the run's answers and what comes after
    bool sweep;
};

Seen runWatched(const Case& c, ScreenWatch watch) {
    test::ScratchFolder folder;
    const std::string tracePath = (folder.path() / "trace.txt").string();
    WaitWatchingHost host(c.keys, tracePath, watch);
    resetProgram(&host);
    test::englishChartScreen(50, 100);
    placeCursor();
    c.network();
    c.sweep ? runFrequencySweep() : runMonteCarlo();
    Seen seen{g.platform.screen.pixels,
              host.screens,
              test::readLines(tracePath),
              {},
              g.analysis.runTally.stepsRun};
    for (int n = 1;
         std::filesystem::exists(folder.path() / ("velmora-" + std::to_string(n) + ".png")); ++n)
        seen.pictures.push_back(folder.read("velmora-" + std::to_string(n) + ".png"));
    g.platform.host = nullptr;
    return seen;
}

void seriesInductor(Complex start, double l) {
    test::setStart(start);
    test::setElement(1, {'L', l, 'S'});
    test::evaluateFrom(1);
}

// No element, the start point at Γ = 0.5 and the panel showing Lp: below
// about 8.8e-285 MHz Lp = Xp / ω overflows, so the readout keeps the Lp of
// the readout before it (nudged again by every print).
void tinyFrequencyReadout() {
    test::setStart({0.5, 0});
    g.chart.impedancePanelMode = 2;
}

TEST(HeldRunDisplay, PicturesAndTheEndAreAsIfEveryStepHadPrintedItsDisplay) {
    const auto lOffCentre = [] { seriesInductor({0.2, -0.1}, 0.05); };
    const auto longLine = [] {
        test::setStart({0, 0});
        test::setElement(1, {'L', 0.5, 'S'});
        test::setElement(2, {'T', 60, '0', 50, 1, 0});
        test::evaluateFrom(1);
    };
    const std::vector<Case> cases = {
        {"sweep up", lOffCentre, "50{Enter}250{Enter}0.05{Enter}{Idle 300}{F12}{Idle 1500}{F12}",
         true},
        {"sweep down, ESC", lOffCentre, "250{Enter}50{Enter}-0.05{Enter}{Idle 700}{F12}{Esc}",
         true},
        {"readout keeping Lp, falling", tinyFrequencyReadout,
         "2e-284{Enter}1e-285{Enter}-1e-285{Enter}{Idle 3}{F12}{Idle 12}{F12}", true},
        {"readout keeping Lp, rising", tinyFrequencyReadout,
         "1e-285{Enter}2e-284{Enter}1e-285{Enter}{Idle 3}{F12}{Idle 12}{F12}", true},
        {"f0 of 0 asked on the way", lOffCentre,
         "-50{Enter}50{Enter}1{Enter}{Idle 52}-20{Enter}{Idle 8}{F12}{Idle 30}7{Enter}", true},
        // The wide texts leave a cell behind that no later step covers.
        {"f0's field wider, then not", lOffCentre,
         "10000030{Enter}9999970{Enter}-1{Enter}{Idle 45}{F12}", true},
        // The readout at f0 after the sweep keeps the last step's Lp.
        {"readout after the sweep keeping Lp",
         [] {
             tinyFrequencyReadout();
             g.network.f0MHz = 1e-290;
         },
         "1{Enter}50{Enter}1{Enter}", true},
        {"sweep to the full buffer", longLine, "1{Enter}100{Enter}0.005{Enter}{Idle 4000}{F12}",
         true},
        {"Monte Carlo, ESC", lOffCentre,
         "5{Enter}5{Enter}20{Enter}5{Enter}5{Enter}5000{Enter}{Idle 9}{F12}{Idle 900}{F12}{Esc}",
         false},
        {"Monte Carlo to the full buffer", longLine,
         "100{Enter}0{Enter}100{Enter}100{Enter}100{Enter}99999{Enter}{Idle 3000}{F12}", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Seen every = runWatched(c, ScreenWatch::everyCheck);
        const Seen pictures = runWatched(c, ScreenWatch::picturesOnly);
        EXPECT_GT(every.stepsRun, 10);

        EXPECT_EQ(pictures.stepsRun, every.stepsRun);
        EXPECT_EQ(pictures.trace, every.trace);
        EXPECT_TRUE(pictures.screen == every.screen);
        EXPECT_TRUE(pictures.whileWaiting == every.whileWaiting);
        ASSERT_EQ(pictures.pictures.size(), every.pictures.size());
        for (size_t i = 0; i < every.pictures.size(); ++i)
            EXPECT_TRUE(pictures.pictures[i] == every.pictures[i]) << "picture " << i + 1;
    }
}

} // namespace
} // namespace velmora
