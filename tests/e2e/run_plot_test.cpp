// ctrl-G through the real main loop: the plot of the last run in the final
// screen when the script ends on it, the chart back after a key, and a beep
// when no run has finished since start-up or the last restart.

#include "support/program_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace velmora {
namespace {

using test::cellsOf;

// Past the help page, Z0 = 50, f0 = 100, the start point at the chart
// centre and a series L of 0.05 uH, then a sweep from 50 to 200 MHz.
const std::string toChart = " 50{Enter}100{Enter}{F9}{F8}L0.05{Enter}S";
const std::string sweep = "!50{Enter}200{Enter}1{Enter}{Idle 2000}";

test::RunResult runInFolder(const std::string& script) {
    test::ScratchFolder folder;
    folder.write("kvx.cfg", test::englishConfiguration);
    return test::runHeadless(script, {"--idle-polls", "5"});
}

long beeps(const test::RunResult& r) {
    return std::count(r.trace.begin(), r.trace.end(), "beep");
}

TEST(RunPlotScreen, TheScriptEndingOnThePlotDumpsThePlot) {
    const test::RunResult r = runInFolder(toChart + sweep + "{Ctrl-G}");
    ASSERT_EQ(r.status, 0);
    EXPECT_EQ(cellsOf(r.screen.at(0), 1, 52),
              "Sweep 50..200 MHz, step 1 MHz: 151 frequencies, done");
    EXPECT_EQ(cellsOf(r.screen.at(1), 1, 41), "SWR≤2 from 50 to 112 MHz (63 frequencies)");
    EXPECT_EQ(cellsOf(r.screen.at(2), 1, 10), "f0 100 MHz");
    EXPECT_EQ(cellsOf(r.screen.at(22), 30, 2), "f0");

    const test::RunResult back = runInFolder(toChart + sweep + "{Ctrl-G}x");
    ASSERT_EQ(back.status, 0);
    EXPECT_EQ(cellsOf(back.screen.at(11), 60, 21), "Type Val Conn Key Sel");
    EXPECT_EQ(cellsOf(back.screen.at(12), 60, 11), "L +5.00E-02");
}

// The beeps of ctrl-G: those of the script with it less those without it.
TEST(RunPlotScreen, WithoutAFinishedRunCtrlGOnlyBeeps) {
    struct Case {
        const char* what;
        std::string before; // the keys before ctrl-G
        long beeps;
    };
    const std::string restart = "rY50{Enter}100{Enter}";
    for (const Case& c :
         {Case{"at start-up", toChart, 1}, Case{"after a sweep", toChart + sweep, 0},
          Case{"after a restart", toChart + sweep + restart, 1}}) {
        const test::RunResult with = runInFolder(c.before + "{Ctrl-G}x");
        const test::RunResult without = runInFolder(c.before + "x");
        ASSERT_EQ(with.status, 0) << c.what;
        EXPECT_EQ(beeps(with) - beeps(without), c.beeps) << c.what;
        EXPECT_EQ(with.screen, without.screen) << c.what;
    }
}

} // namespace
} // namespace velmora
