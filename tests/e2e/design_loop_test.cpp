// The design loop as a user runs it: a load, a matching network built with
// F8, values tuned with the regulation keys, and the chart kept consistent
// by the exclusive-or bookkeeping through every edit and restart.

#include "network/arc_points.h"
#include "platform/screen.h"
#include "program/program.h"
#include "support/chart_screen.h"
#include "support/program_run.h"
#include "ui/screen_layout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

namespace velmora {
namespace {

using test::eraseTheDesign;

using test::chartArea;

using test::runHeadless;
using test::ScratchFolder;

const std::string toChart = " 50{Enter}100{Enter}";

test::RunResult runInFolder(const std::string& script) {
    ScratchFolder folder;
    folder.write("kvx.cfg", test::englishConfiguration);
    return runHeadless(script, {"--idle-polls", "20"});
}

// The number after the label of a readout row, e.g. "|r|= +1.4245E-04".
double panelValue(const test::RunResult& run, int row) {
    return std::strtod(test::cellsOf(run.screen.at(static_cast<size_t>(row - 1)), 65, 11).c_str(),
                       nullptr);
}

TEST(DesignLoop, TextbookMatchOf100OhmAt100MHzEndsAtTheCentre) {
    // R = 100 ohm; a shunt C of 15.92 pF turns it to 50 - j50, a series L of
    // 0.07958 µH (j50 ohm) cancels the reactance.
    const auto run = runInFolder(toChart + "II100{Enter}X0{Enter}" +
                                 "{F8}C15.92{Enter}P{F8}L0.07958{Enter}S{F6}{F6}");
    EXPECT_NEAR(g.network.arcEndX, 234, 1);
    EXPECT_NEAR(g.network.arcEndY, 173, 1);
    EXPECT_EQ(test::cellsOf(run.screen.at(7), 60, 5), "|r|= ");
    EXPECT_LT(panelValue(run, 8), 1e-3);
    EXPECT_EQ(test::cellsOf(run.screen.at(13), 79, 1), "*"); // element 2 selected
}

TEST(DesignLoop, TenRaisesAtStep1000ShowOnTheListLineAndTheChart) {
    const auto run = runInFolder(toChart + "{F9}{F8}L0.05{Enter}S{F7}{A*10}");
    EXPECT_NEAR(g.network.elementTable[1][field::value], 0.05 * std::pow(1.1, 10), 1e-12);
    EXPECT_EQ(test::cellsOf(run.screen.at(12), 60, 13), "L +1.30E-01 S");
    // The arc was redrawn at the new value: its end is the node.
    EXPECT_DOUBLE_EQ(g.network.arcEndX, 232 * g.network.nodeTable[1][node::gammaRe] + 234);
}

// --- random sessions --------------------------------------------------------

// Keys of a random session and what the generator knows of the program's
// state, so that every dialog it opens is answered as it asks.
struct Session {
    std::mt19937 chance{20261222};
    std::string keys;
    int elements = 0;
    bool started = false;

    int pick(int n) { return static_cast<int>(chance() % static_cast<unsigned>(n)); }
    std::string plainNumber(double lo, double hi) {
        return std::to_string(std::uniform_real_distribution<double>(lo, hi)(chance));
    }
    // Now and then a value no design would hold.
    std::string number(double lo, double hi) {
        static const char* const hostile[] = {"0", "-3", "1e300", "1e-300", "-1e300"};
        if (pick(12) == 0) return hostile[pick(5)];
        return plainNumber(lo, hi);
    }
    void cursorMoves() {
        static const char* const arrows[] = {"Right", "Left", "Up", "Down"};
        keys += "{" + std::string(arrows[pick(4)]) + "*" + std::to_string(1 + pick(60)) + "}";
    }
    void startPoint() {
        started = true;
        switch (pick(4)) {
        case 0:
            keys += "{F9}";
            break;
        case 1:
            keys +=
                "II" + number(5, 200) + "{Enter}" + "XCL"[pick(3)] + number(-80, 80) + "{Enter}";
            break;
        case 2:
            keys += "IA" + number(0.001, 0.05) + "{Enter}" + "BCL"[pick(3)] + number(-0.02, 60) +
                    "{Enter}";
            break;
        default:
            // A magnitude outside 0..10 would be asked again.
            keys += "IC" + plainNumber(0, 0.99) + "{Enter}" + number(-180, 180) + "{Enter}";
            break;
        }
    }
    void element() {
        if (!started || elements == 8) return;
        ++elements;
        keys += "{F8}";
        switch (pick(4)) {
        case 0:
            keys += "Z" + number(1, 100) + "{Enter}" + number(-60, 60) + "{Enter}" + "SP"[pick(2)];
            break;
        case 1:
            keys += "L" + number(0.005, 0.3) + "{Enter}" + "SP"[pick(2)];
            break;
        case 2:
            keys += "C" + number(1, 60) + "{Enter}" + "SP"[pick(2)];
            break;
        default:
            keys += "T" + number(0.05, 1.5) + "{Enter}" + number(25, 120) + "{Enter}" +
                    number(0.5, 1) + "{Enter}" + number(0, 2) + "{Enter}" + "01234"[pick(5)];
            break;
        }
    }
    void regulation() {
        if (elements == 0) return;
        static const char* const pairs[] = {"AZaz", "SXsx", "DCdc", "FVfv",
                                            "GBgb", "HNhn", "JMjm", "K,k;"};
        const char key = pairs[pick(elements)][pick(4)];
        keys += "{" + std::string(1, key) + "*" + std::to_string(1 + pick(15)) + "}";
    }
    void step() {
        switch (pick(12)) {
        case 0:
            cursorMoves();
            break;
        case 1:
            startPoint();
            break;
        case 2:
        case 3:
        case 4:
            element();
            break;
        case 5:
        case 6:
            regulation();
            break;
        case 7:
            keys += "{F7}";
            break;
        case 8:
            keys += "{Ctrl-P}" + std::to_string(1 + pick(100)) + "{Enter}";
            break;
        case 9:
            keys += "{F5}" + std::to_string(1 + pick(400)) + "{Enter}";
            break;
        case 10:
            keys += "+-"[pick(2)];
            break;
        default:
            if (pick(4) == 0) {
                keys += "rY" + toChart;
                elements = 0;
                startPoint();
            } else {
                keys += "{F6}{Left}"; // a look at an element's output, back to the cursor
            }
            break;
        }
    }
};

TEST(DesignLoop, RandomSessionsEraseToTheBareChart) {
    runInFolder(toChart);
    eraseTheDesign();
    const auto bare = chartArea();
    Session session;
    for (int round = 0; round < 12; ++round) {
        session.keys = toChart;
        session.elements = 0;
        session.startPoint();
        for (int i = 0; i < 40; ++i) session.step();
        runInFolder(session.keys);
        // Every dialog was answered as it asked: the program holds the network
        // the keys built.
        ASSERT_EQ(g.network.elementCount, session.elements) << session.keys;
        eraseTheDesign();
        ASSERT_EQ(chartArea(), bare) << session.keys;
    }
}

} // namespace
} // namespace velmora
