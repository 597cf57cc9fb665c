// One key script through every key of the main loop and every function key
// (and the host's F11 and F12), in both languages: the screen, the tables and the files hold
// together to the end, and once the design is taken off the chart is the bare chart.

#include "program/program.h"
#include "support/chart_screen.h"
#include "support/program_run.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velmora {
namespace {

using test::eraseTheDesign;
using test::ScratchFolder;

const std::string toChart = " 50{Enter}100{Enter}";

// Eight elements of every kind and connection, from a start point off the
// centre.
const std::string network = "{Right*40}{Up*30}{F9}{Left*40}{Down*30}"
                            "{F8}C12{Enter}P"
                            "{F8}L0.047{Enter}S"
                            "{F8}T0.31{Enter}75{Enter}0.66{Enter}0.4{Enter}0"
                            "{F8}Z33{Enter}-12{Enter}S"
                            "{F8}T0.12{Enter}50{Enter}0.8{Enter}0.1{Enter}2"
                            "{F8}L0.22{Enter}P"
                            "{F8}T0.09{Enter}60{Enter}0.7{Enter}0.2{Enter}3"
                            "{F8}C27{Enter}S";

// Every key once at least; what a key puts on the chart its partner (or the
// same key again) takes off. A run's key checks take the keys typed during
// it, so the script keeps quiet until each run is over.
const std::string tour =
    "{Ctrl-S}7{Enter}{Ctrl-R}7{Enter}"         // save and load
    "AZSXDCFVGBHNJMK,azsxdcfvgbhnjmk;"         // every regulation key
    "{F7}{F7}{F7}+-{F5}100{Enter}"             // step, f0
    "{F6}{F6}{F6}{F6}{F6}{F6}{F6}{F6}{F6}"     // every element, then the cursor
    "{Ctrl-P}35{Enter}{Ctrl-P}20{Enter}"       // points per arc
    "{F1}{F1}{F2}{F2}{F3}{F3}{F4} "            // diagrams and help
    "{Right*25}T{Up*15}Tt{Down*15}T{Left*25}"  // a circle, off again
    "YY"                                       // a mark, off again
    "!95{Enter}105{Enter}0.5{Enter}{Idle 30}^" // a sweep, its marks off
    "{F10}5{Enter}5{Enter}5{Enter}5{Enter}5{Enter}300{Enter}{Idle 310}^" // Monte Carlo
    "= U W{Idle 2}E$$"           // schematic, listing, print, calculator
    "{Ctrl-T}3{Enter}{F11}{F12}" // a measured start point; a picture of the screen
    "IC0.3{Enter}45{Enter}"      // a start point typed
    "PPOOO"                      // the readout rows back
    "r{Idle 2}nq{Idle 2}n{Esc}"  // restart and quit refused
    "q{Idle 2}Y";                // and the quit

struct Language {
    const char* name;
    const char* configuration;
};

TEST(Tour, EveryKeyInBothLanguagesLeavesTheChartAsItWas) {
    for (const Language language : {Language{"English", "299.792,20,,e,32,32\r\n"},
                                    Language{"Italian", "299.792,20,,i,32,32\r\n"}}) {
        ScratchFolder folder;
        folder.write("kvx.cfg", language.configuration);
        folder.write("3.s1p", "# MHz S RI R 50\n90 0.2 -0.1\n100 0.25 -0.05\n110 0.3 0\n");
        test::runHeadless(toChart, {"--idle-polls", "20"});
        eraseTheDesign();
        const auto bare = test::chartArea();

        const auto run = test::runHeadless(toChart + network + tour, {"--idle-polls", "20"});
        ASSERT_FALSE(run.trace.empty()) << language.name;
        EXPECT_EQ(run.trace.back(), "exit quit") << language.name;
        EXPECT_EQ(g.network.elementCount, 8) << language.name;
        EXPECT_EQ(g.network.regulationStep, 100) << language.name;
        EXPECT_EQ(g.network.f0MHz, 100) << language.name;
        EXPECT_EQ(g.network.selectedElement, 9) << language.name;
        EXPECT_FALSE(folder.read("7.kvx").empty()) << language.name;
        EXPECT_FALSE(folder.read("lpt1.prn").empty()) << language.name;
        EXPECT_FALSE(folder.read("velmora-1.png").empty()) << language.name;
        EXPECT_EQ(g.chart.measuredLoad.points.size(), 3u) << language.name;
        eraseTheDesign();
        const auto chart = test::chartArea();
        EXPECT_TRUE(chart == bare) << language.name << ": " << test::chartDifferences(chart, bare);
    }
}

} // namespace
} // namespace velmora
