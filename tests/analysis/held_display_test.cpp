// A run's running display and arcs held while no one looks: the same script
// on a host that looks at every key check with every step drawn as it is
// evaluated (so every step prints its display and draws its arcs), and on
// hosts that look at every check or only at F12's pictures with the steps'
// arcs deferred, leaves the same screen, the same trace, the same pictures,
// the same screens during waits and the same recorded marks, also where a
// step's readout keeps a quantity of the readout before it, f0 is asked
// again, f0's field grows wider, arcs and the end mark share the end point's
// pixel, and the run ends at ESC or at the full buffer.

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

#include <array>
#include <cstdint>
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
    std::vector<std::array<int16_t, 2>> marks;
    uint32_t screenWrites = 0;
};

enum class Drawing { everyStep, deferred };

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

Seen runWatched(const Case& c, ScreenWatch watch, Drawing drawing) {
    test::ScratchFolder folder;
    const std::string tracePath = (folder.path() / "trace.txt").string();
    WaitWatchingHost host(c.keys, tracePath, watch);
    resetProgram(&host);
    test::englishChartScreen(50, 100);
    placeCursor();
    c.network();
    g.network.drawEveryStep = drawing == Drawing::everyStep ? 1 : 0;
    const uint32_t writesBefore = g.platform.screen.changeCount;
    c.sweep ? runFrequencySweep() : runMonteCarlo();
    Seen seen{g.platform.screen.pixels,
              host.screens,
              test::readLines(tracePath),
              {},
              g.analysis.runTally.stepsRun,
              {},
              g.platform.screen.changeCount - writesBefore};
    for (int k = 0; k < g.chart.markCount; ++k)
        seen.marks.push_back(g.chart.markBuffer[static_cast<size_t>(k)]);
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

// Three elements whose last two add next to nothing, so that all three arcs
// end on one pixel, which their exclusive-or puts leave dark: marks are taken
// only where the end mark of the step before or another arc lights it.
void arcsOnTheEndPixel() {
    test::setStart({0.2, -0.1});
    test::setElement(1, {'L', 0.05, 'S'});
    test::setElement(2, {'C', 1e-9, 'P'});
    test::setElement(3, {'L', 1e-9, 'S'});
    test::evaluateFrom(1);
}

// L and C with a finite Q, whose arcs leave the constant-Q paths.
void lossyLadder() {
    test::setStart({0.3, -0.4});
    test::setElement(1, {'L', 0.05, 'S'});
    test::setElement(2, {'C', 20, 'P'});
    g.network.elementTable[1][field::spare3] = 8;
    g.network.elementTable[2][field::spare3] = 5;
    test::evaluateFrom(1);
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
        {"Monte Carlo, arcs on the end pixel", arcsOnTheEndPixel,
         "5{Enter}5{Enter}1{Enter}5{Enter}5{Enter}3000{Enter}{Idle 40}{F12}{Idle 900}{F12}", false},
        {"sweep, arcs on the end pixel", arcsOnTheEndPixel,
         "100{Enter}101{Enter}0.001{Enter}{Idle 200}{F12}", true},
        {"sweep of lossy L and C", lossyLadder,
         "60{Enter}160{Enter}0.05{Enter}{Idle 300}{F12}{Idle 900}{F12}", true},
        {"Monte Carlo of lossy L and C", lossyLadder,
         "5{Enter}5{Enter}5{Enter}5{Enter}5{Enter}3000{Enter}{Idle 40}{F12}{Idle 900}{F12}", false},
        {"Monte Carlo to the full buffer", longLine,
         "100{Enter}0{Enter}100{Enter}100{Enter}100{Enter}99999{Enter}{Idle 3000}{F12}", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Seen drawn = runWatched(c, ScreenWatch::everyCheck, Drawing::everyStep);
        EXPECT_GT(drawn.stepsRun, 10);
        for (const ScreenWatch watch : {ScreenWatch::everyCheck, ScreenWatch::picturesOnly}) {
            SCOPED_TRACE(watch == ScreenWatch::everyCheck ? "every check" : "pictures only");
            const Seen deferred = runWatched(c, watch, Drawing::deferred);
            EXPECT_EQ(deferred.stepsRun, drawn.stepsRun);
            EXPECT_EQ(deferred.trace, drawn.trace);
            EXPECT_TRUE(deferred.screen == drawn.screen);
            EXPECT_TRUE(deferred.whileWaiting == drawn.whileWaiting);
            EXPECT_TRUE(deferred.marks == drawn.marks);
            ASSERT_EQ(deferred.pictures.size(), drawn.pictures.size());
            for (size_t i = 0; i < drawn.pictures.size(); ++i)
                EXPECT_TRUE(deferred.pictures[i] == drawn.pictures[i]) << "picture " << i + 1;
        }
    }
}

// Where F12 alone looks, the steps between two pictures leave the arcs on
// the screen alone: the run writes to the screen far less often.
TEST(HeldRunDisplay, StepsNoOneSeesLeaveTheArcsAlone) {
    const Case monteCarlo{"Monte Carlo",
                          [] {
                              seriesInductor({0.2, -0.1}, 0.05);
                          },
                          "5{Enter}5{Enter}20{Enter}5{Enter}5{Enter}2000{Enter}{Idle 9}{F12}",
                          false};
    const Seen drawn = runWatched(monteCarlo, ScreenWatch::picturesOnly, Drawing::everyStep);
    const Seen deferred = runWatched(monteCarlo, ScreenWatch::picturesOnly, Drawing::deferred);
    EXPECT_EQ(deferred.stepsRun, 2000);
    EXPECT_GT(drawn.screenWrites, 3 * 2000);
    EXPECT_LT(deferred.screenWrites, drawn.screenWrites / 2);
}

} // namespace
} // namespace velmora
