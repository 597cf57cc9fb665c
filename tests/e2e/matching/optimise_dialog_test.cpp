// ctrl-O through the real main loop: the dialog's questions and refusals
// (also of a load with no resistance to match), a detuned L-network brought
// back to a match at f0, the E24 rounding, ESC keeping the best point, keys
// typed during the search kept for after it, and the program's random
// sequence left alone.

#include "e2e/matching/optimise_run.h"
#include "program/program.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace velmora {
namespace {

using test::cellsOf;
using test::runOptimiser;
using test::toChart;

// The textbook load of 100 ohm with its L-network detuned: the match is
// C = 15.92 pF in parallel, L = 0.07958 uH in series.
const std::string detuned = toChart + "II100{Enter}X0{Enter}{F8}C20{Enter}P{F8}L0.1{Enter}S";
// A 12 - j30 ohm antenna behind a four-element ladder, a search that runs
// to the end of its budget.
const std::string ladder = toChart + "II12{Enter}X-30{Enter}{F8}L0.05{Enter}S{F8}C30{Enter}P"
                                     "{F8}L0.05{Enter}S{F8}C30{Enter}P";

int beeps(const test::OptimiseRun& r) {
    const std::vector<std::string>& trace = r.result.trace;
    return static_cast<int>(std::count(trace.begin(), trace.end(), "beep"));
}

double tableValue(int k) {
    return g.network.elementTable[static_cast<size_t>(k)][field::value];
}

TEST(OptimiseDialog, DetunedLNetworkComesBackToAMatchAtF0) {
    const test::OptimiseRun run = runOptimiser(detuned + "{Ctrl-O}{Enter}x");
    ASSERT_EQ(run.optimisations.size(), 1u);
    const auto& o = run.optimisations[0];
    EXPECT_EQ(o["band"]["lowMHz"], 100);
    EXPECT_EQ(o["band"]["highMHz"], 100);
    EXPECT_EQ(o["frequenciesMHz"], nlohmann::json::array({100}));
    EXPECT_GT(o["before"]["worstSwr"].get<double>(), 1.5);
    EXPECT_LE(o["after"]["worstSwr"].get<double>(), 1.01);
    EXPECT_TRUE(o["limitSwr"].is_null()); // a single frequency has no limit
    EXPECT_EQ(o["ending"], "done");
    EXPECT_TRUE(o["e24"].is_null());
    EXPECT_NEAR(o["elements"][0]["after"].get<double>(), 15.92, 0.05);
    EXPECT_NEAR(o["elements"][1]["after"].get<double>(), 0.07958, 0.0003);
    // The network holds the values, and the title shows the match at f0.
    EXPECT_EQ(tableValue(1), o["elements"][0]["after"].get<double>());
    EXPECT_EQ(tableValue(2), o["elements"][1]["after"].get<double>());
    EXPECT_EQ(cellsOf(run.result.screen.at(12), 60, 13), "C +1.59E+01 P");
    EXPECT_EQ(cellsOf(run.result.screen.at(13), 60, 13), "L +7.97E-02 S");
    const std::string& title = run.result.trace.at(run.result.trace.size() - 2);
    EXPECT_NE(title.find("SWR 1.00 at 100 MHz"), std::string::npos) << title;
    // The prompt area is given back and row 24 is blank again.
    EXPECT_EQ(cellsOf(run.result.screen.at(21), 60, 8), "  R= +1.");
    EXPECT_EQ(cellsOf(run.result.screen.at(23), 60, 19), std::string(19, ' '));
}

TEST(OptimiseDialog, ShowsTheWorstSwrAndTheLimitUntilAKey) {
    const test::OptimiseRun run = runOptimiser(detuned + "{Ctrl-O}90{Enter}110{Enter}");
    const auto& screen = run.result.screen;
    EXPECT_EQ(cellsOf(screen.at(21), 60, 20), "band SWR   1.150    ");
    EXPECT_EQ(cellsOf(screen.at(22), 60, 20), "B-F limit  none     "); // a resistance
    EXPECT_EQ(cellsOf(screen.at(23), 60, 19), "E=E24  other=end   ");
}

TEST(OptimiseDialog, ItalianTextsFitThePromptArea) {
    const std::string italian = "299.792,20,,i,32,32\r\n";
    const test::OptimiseRun asking = runOptimiser(detuned + "{Ctrl-O}90{Enter}", {}, italian);
    EXPECT_EQ(cellsOf(asking.result.screen.at(21), 60, 20), "f superiore in MHz  ");
    const test::OptimiseRun shown =
        runOptimiser(detuned + "{Ctrl-O}90{Enter}110{Enter}", {}, italian);
    EXPECT_EQ(cellsOf(shown.result.screen.at(21), 60, 20), "ROS banda  1.150    ");
    EXPECT_EQ(cellsOf(shown.result.screen.at(22), 60, 20), "limite B-F nessuno  ");
    EXPECT_EQ(cellsOf(shown.result.screen.at(23), 60, 19), "E=E24  altro=fine  ");
    const test::OptimiseRun rounded =
        runOptimiser(detuned + "{Ctrl-O}90{Enter}110{Enter}E", {}, italian);
    EXPECT_EQ(cellsOf(rounded.result.screen.at(21), 60, 11), "E24 ROS    ");
    EXPECT_EQ(cellsOf(rounded.result.screen.at(23), 60, 19), "un tasto=fine      ");
}

TEST(OptimiseDialog, ERoundsEveryLAndCToE24) {
    const test::OptimiseRun waiting = runOptimiser(detuned + "{Ctrl-O}{Enter}E");
    EXPECT_EQ(cellsOf(waiting.result.screen.at(21), 60, 11), "E24 SWR    ");
    EXPECT_EQ(cellsOf(waiting.result.screen.at(23), 60, 19), "any key=end        ");
    EXPECT_EQ(cellsOf(waiting.result.screen.at(12), 60, 13), "C +1.60E+01 P");
    EXPECT_DOUBLE_EQ(tableValue(1), 16);
    EXPECT_DOUBLE_EQ(tableValue(2), 0.082);

    const test::OptimiseRun run = runOptimiser(detuned + "{Ctrl-O}{Enter}Ex");
    ASSERT_EQ(run.optimisations.size(), 1u);
    const auto& e24 = run.optimisations[0]["e24"];
    ASSERT_TRUE(e24.is_object());
    ASSERT_EQ(e24["values"].size(), 2u);
    EXPECT_DOUBLE_EQ(e24["values"][0].get<double>(), 16);
    EXPECT_DOUBLE_EQ(e24["values"][1].get<double>(), 0.082);
    const double rounded = e24["worstSwr"].get<double>();
    EXPECT_GT(rounded, run.optimisations[0]["after"]["worstSwr"].get<double>());
    EXPECT_LT(rounded, 1.2);
    const std::string shown = cellsOf(waiting.result.screen.at(21), 71, 5);
    EXPECT_NEAR(std::stod(shown), rounded, 0.0005);
}

TEST(OptimiseDialog, RefusedWithABeepWithoutAStartPointOrAnElement) {
    for (const std::string& before : {toChart, toChart + "{F9}"}) {
        const int already = beeps(runOptimiser(before));
        const test::OptimiseRun run = runOptimiser(before + "{Ctrl-O}90{Enter}");
        EXPECT_EQ(beeps(run), already + 1) << before;
        EXPECT_TRUE(run.optimisations.empty());
        EXPECT_NE(cellsOf(run.result.screen.at(21), 60, 17), "lower freq. (MHz)");
    }
}

// A load that reflects more than it is given (over a band of 1 Hz, where
// the search once never ended) and a pure reactance: "No solution" for three
// seconds with a beep, as ctrl-L says it, and the prompt area given back.
TEST(OptimiseDialog, RefusesALoadWithNoResistanceToMatch) {
    const std::string network = "{F8}C15.92{Enter}P{F8}L0.07958{Enter}S";
    for (const std::string& loadAndBand :
         {std::string("II-50{Enter}X10{Enter}") + network + "{Ctrl-O}100{Enter}100.000001{Enter}",
          std::string("II0{Enter}X10{Enter}") + network + "{Ctrl-O}90{Enter}110{Enter}"}) {
        const std::string before = toChart + loadAndBand.substr(0, loadAndBand.find("{Ctrl-O}"));
        const int already = beeps(runOptimiser(before));
        const test::OptimiseRun run = runOptimiser(toChart + loadAndBand);
        EXPECT_EQ(run.result.status, 0) << loadAndBand;
        EXPECT_TRUE(run.optimisations.empty());
        EXPECT_EQ(beeps(run), already + 1);
        const std::vector<std::string>& trace = run.result.trace;
        ASSERT_GE(trace.size(), 3u);
        EXPECT_EQ(trace[trace.size() - 3], "beep");
        EXPECT_EQ(trace[trace.size() - 2], "wait 3");
        EXPECT_EQ(cellsOf(run.result.screen.at(21), 60, 5), "  R= ");
    }
}

TEST(OptimiseDialog, AsksAgainForALowerFrequencyOfNoneAndAnUpperOneNotAboveIt) {
    const int already = beeps(runOptimiser(detuned));
    const test::OptimiseRun run =
        runOptimiser(detuned + "{Ctrl-O}0{Enter}95{Enter}90{Enter}95{Enter}105{Enter}x");
    EXPECT_EQ(beeps(run), already + 3); // 0; 90 below 95; 95 itself
    ASSERT_EQ(run.optimisations.size(), 1u);
    const auto& o = run.optimisations[0];
    EXPECT_EQ(o["band"]["lowMHz"], 95);
    EXPECT_EQ(o["band"]["highMHz"], 105);
    const auto& f = o["frequenciesMHz"];
    ASSERT_EQ(f.size(), 21u);
    for (size_t i = 0; i < f.size(); ++i)
        EXPECT_NEAR(f[i].get<double>(), 95 + 0.5 * static_cast<double>(i), 1e-12);
    EXPECT_EQ(f[20], 105);
}

TEST(OptimiseDialog, EscapeKeepsTheBestPointFound) {
    const test::OptimiseRun whole = runOptimiser(ladder + "{Ctrl-O}90{Enter}110{Enter}x");
    const test::OptimiseRun stopped =
        runOptimiser(ladder + "{Ctrl-O}90{Enter}110{Enter}{Idle 20}{Esc}x");
    ASSERT_EQ(whole.optimisations.size(), 1u);
    ASSERT_EQ(stopped.optimisations.size(), 1u);
    const auto& w = whole.optimisations[0];
    const auto& s = stopped.optimisations[0];
    EXPECT_EQ(w["ending"], "done");
    EXPECT_EQ(s["ending"], "escape");
    EXPECT_LT(s["evaluations"].get<int>(), 1000);
    EXPECT_GT(w["evaluations"].get<int>(), 5000);
    const double before = s["before"]["worstSwr"].get<double>();
    const double best = s["after"]["worstSwr"].get<double>();
    EXPECT_LT(best, before);
    EXPECT_GE(best, w["after"]["worstSwr"].get<double>());
    // The network holds the best values found before ESC.
    for (int k = 1; k <= 4; ++k)
        EXPECT_EQ(tableValue(k), s["elements"][static_cast<size_t>(k - 1)]["after"].get<double>());
}

TEST(OptimiseDialog, KeysTypedDuringTheSearchWaitForItsEnd) {
    // E is typed while the search runs; the ESC after it stops the search,
    // and E then answers the result.
    const test::OptimiseRun run =
        runOptimiser(ladder + "{Ctrl-O}90{Enter}110{Enter}E{Idle 20}{Esc}x");
    ASSERT_EQ(run.optimisations.size(), 1u);
    EXPECT_EQ(run.optimisations[0]["ending"], "escape");
    EXPECT_TRUE(run.optimisations[0]["e24"].is_object());
}

TEST(OptimiseDialog, LeavesTheRandomSequenceAlone) {
    const std::string optimise = detuned + "{Ctrl-O}90{Enter}110{Enter}x";
    runOptimiser(detuned);
    const auto untouched = g.platform.chance.state;
    const test::OptimiseRun run = runOptimiser(optimise);
    ASSERT_EQ(run.optimisations.size(), 1u);
    EXPECT_EQ(g.platform.chance.state, untouched);
    // So a Monte Carlo run after it, on the network as it was (ctrl-Z), makes
    // the same trials. The keys after the search are typed while it runs:
    // F10 is pressed only once the keys before it are taken.
    const std::string monteCarlo = "{F10}5{Enter}5{Enter}5{Enter}5{Enter}5{Enter}40{Enter}";
    const test::OptimiseRun alone = runOptimiser(detuned + monteCarlo);
    const test::OptimiseRun after = runOptimiser(optimise + "{Ctrl-Z}" + monteCarlo);
    ASSERT_EQ(alone.otherLines.size(), 1u);
    ASSERT_EQ(after.otherLines.size(), 1u);
    EXPECT_EQ(after.otherLines[0]["worstSwr"], alone.otherLines[0]["worstSwr"]);
    EXPECT_EQ(after.otherLines[0]["bestSwr"], alone.otherLines[0]["bestSwr"]);
    EXPECT_EQ(after.otherLines[0]["yield"], alone.otherLines[0]["yield"]);
}

} // namespace
} // namespace velmora
