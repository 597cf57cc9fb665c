// The sweep (!) and the Monte Carlo run (F10) through the real main loop on
// the scripted host: a run that outlasts its script goes on to its end, one
// that cannot end by itself is stopped as ESC stops it, and ESC in the
// script stops one and hands the keys after it back to the loop.

#include "program/program.h"
#include "support/program_run.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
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
        EXPECT_GE(g.chart.markCount, c.minimumMarks) << c.name;
        EXPECT_EQ(g.network.f0MHz, 100) << c.name;
        EXPECT_EQ(g.network.elementTable[1][field::value], c.nominalValue) << c.name;
        expectRunDisplayGone(run, c.name);
    }
}

// A step of 0, and one too small to move f0: every pass is the same one, so
// once the script is used up the sweep gets the ESC no one is left to type,
// at its check after the five allowed (the first pass, five checks and the
// one that takes it: seven steps), and the trace says so.
TEST(AnalysisRuns, ASweepThatCannotEndByItselfIsStoppedAsEscStopsIt) {
    for (const std::string step : {"0", "1E-20"}) {
        test::ScratchFolder folder;
        folder.write("kvx.cfg", test::englishConfiguration);
        const auto run = test::runHeadless(
            " 50{Enter}100{Enter}II100{Enter}X0{Enter}!90{Enter}110{Enter}" + step + "{Enter}",
            {"--idle-polls", "5", "--report", "report.jsonl"});
        EXPECT_EQ(run.status, 0) << step;
        const auto& trace = run.trace;
        ASSERT_GE(trace.size(), 3u) << step;
        EXPECT_EQ(std::count(trace.begin(), trace.end(), "stop endless-run"), 1) << step;
        EXPECT_EQ(trace[trace.size() - 3], "stop endless-run") << step;
        EXPECT_NE(trace[trace.size() - 2].find("(ESC)"), std::string::npos) << step;
        EXPECT_EQ(trace.back(), "exit script-end") << step;
        const std::vector<std::string> report = test::readLines(folder.path() / "report.jsonl");
        ASSERT_EQ(report.size(), 1u) << step;
        const nlohmann::json sweep = nlohmann::json::parse(report[0]);
        EXPECT_EQ(sweep["ending"], "escape") << step;
        EXPECT_EQ(sweep["stepsRun"], 7) << step;
        EXPECT_EQ(g.network.f0MHz, 100) << step;
        EXPECT_EQ(g.platform.keyboard.runEndless, 0) << step;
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
        EXPECT_LE(g.chart.markCount, 4) << keys; // the fourth check took ESC
        expectRunDisplayGone(run, keys);
    }
}

} // namespace
} // namespace velmora
