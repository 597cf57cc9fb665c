// The sweep (!) and the Monte Carlo run (F10) through the real main loop on
// the scripted host: a run that outlasts its script goes on to its end, and
// ESC in the script stops one and hands the keys after it back to the loop.

#include "program/program.h"
#include "support/scripted.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velmora {
namespace {

using test::cellsOf;

// Past the help page, Z0 = 50, f0 = 100, the start point at the cursor (the
// chart centre).
const std::string toChart = " 50{Enter}100{Enter}{F9}";

test::RunResult runInFolder(const std::string& script) {
    test::ScratchFolder folder;
    folder.write("kvx.cfg", test::englishConfiguration);
    return test::runHeadless(script, {"--idle-polls", "5"});
}

// The prompt area shows again what F9 left there, and row 24 is blank.
void expectRunDisplayGone(const test::RunResult& run, const std::string& what) {
    EXPECT_EQ(cellsOf(run.screen.at(21), 60, 19), "|r|= +0.000000E+00 ") << what;
    EXPECT_EQ(cellsOf(run.screen.at(22), 60, 19), "phi=   +0.0000     ") << what;
    EXPECT_EQ(cellsOf(run.screen.at(23), 60, 19), std::string(19, ' ')) << what;
}

// The script ends with the last answer; the key checks of the run are no
// empty polls, so the five allowed ones come only after it.
TEST(AnalysisRuns, RunsThatOutlastTheScriptGoOnToTheirEnd) {
    struct Case {
        const char* name;
        std::string keys;
        double minimumMarks;
        double nominalValue; // of element 1, put back after the run
    };
    const Case cases[] = {
        // A series L of 1 uH: twenty frequencies, each on a pixel of its own.
        {"sweep", "{F8}L1{Enter}S!1{Enter}20{Enter}1{Enter}", 20, 1},
        // 300 trials of a 50 + j50 ohm element within 10 %: a cloud of some
        // tens of pixels (five trials would mark five at most).
        {"Monte Carlo",
         "{F8}Z50{Enter}50{Enter}S{F10}10{Enter}0{Enter}0{Enter}0{Enter}0{Enter}300{Enter}", 30,
         50},
    };
    for (const Case& c : cases) {
        const auto run = runInFolder(toChart + c.keys);
        EXPECT_EQ(run.status, 0) << c.name;
        ASSERT_FALSE(run.trace.empty()) << c.name;
        EXPECT_EQ(run.trace.back(), "exit script-end") << c.name;
        EXPECT_GE(g.analysis.markCount, c.minimumMarks) << c.name;
        EXPECT_EQ(g.network.f0MHz, 100) << c.name;
        EXPECT_EQ(g.network.elementTable[1][field::value], c.nominalValue) << c.name;
        expectRunDisplayGone(run, c.name);
    }
}

TEST(AnalysisRuns, EscInTheScriptStopsTheRunAndTheLoopTakesTheNextKeys) {
    const std::string sweep = "{F8}L1{Enter}S!1{Enter}1000{Enter}1{Enter}{Idle 3}{Esc}";
    const std::string monteCarlo = "{F8}Z50{Enter}50{Enter}S{F10}10{Enter}0{Enter}0{Enter}0{Enter}"
                                   "0{Enter}99999{Enter}{Idle 3}{Esc}";
    for (const std::string& keys : {sweep, monteCarlo}) {
        const auto run = runInFolder(toChart + keys + "q{Idle 2}Y");
        EXPECT_EQ(run.status, 0) << keys;
        ASSERT_FALSE(run.trace.empty()) << keys;
        EXPECT_EQ(run.trace.back(), "exit quit") << keys;
        EXPECT_LE(g.analysis.markCount, 4) << keys; // the fourth check took ESC
        expectRunDisplayGone(run, keys);
    }
}

} // namespace
} // namespace velmora
