// The link a network file keeps to the measured load its start point
// follows: saved as the fixed point and the measurement's number, followed
// again after a load, dropped once the start is given another way.

#include "chart/measured_program.h"
#include "chart/measured_start.h"
#include "chart/reference_settings.h"
#include "chart/start_point.h"
#include "program/program.h"
#include "shell/network_files.h"
#include "support/chart_screen.h"
#include "support/file_lines.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace velmora {
namespace {

using test::cells;
using test::Cx;
using test::expectStartAt;
using test::gammaAt;
using test::linesOf;
using test::loadImpedance;
using test::MeasuredProgram;
using test::startPoint;
using test::z0;

TEST(MeasuredStartFiles, ASavedMeasuredStartIsTheFixedPointThatFollowsF0AgainAfterALoad) {
    MeasuredProgram p("5{Enter}3{Enter}3{Enter}");
    askMeasuredStart();
    g.network.f0MHz = 101;
    applyDesignFrequency();
    const Cx saved = startPoint();
    saveNetwork();
    const auto lines = linesOf(p.folder.read("3.kvx"));
    ASSERT_EQ(lines.size(), 127u);
    EXPECT_EQ(lines[4], " 0 ");  // start mode: the fixed point
    EXPECT_EQ(lines[64], " 5 "); // element row 0, spare 3: the measurement's number

    g.chart.start.startMode = 0; // a fresh program would know nothing of it
    g.chart.measuredStartNumber = 0;
    g.chart.measuredLoad = {};
    loadNetwork();
    EXPECT_EQ(g.chart.start.startMode, measuredStartMode);
    EXPECT_EQ(g.chart.measuredStartNumber, 5);
    EXPECT_EQ(g.network.f0MHz, 101);
    expectStartAt(saved);
    EXPECT_EQ(test::pixelsOfColour(12), 8);
    EXPECT_EQ(cells(22, 60, 5), "|r|= ");
    EXPECT_TRUE(p.host.shownAtWaits.empty());
    g.network.f0MHz = 108;
    applyDesignFrequency();
    expectStartAt(gammaAt(loadImpedance(108), z0));
}

TEST(MeasuredStartFiles, WithoutItsMeasurementALoadKeepsTheFixedPointAndSaysWhy) {
    struct Case {
        const char* what;
        bool keep;              // 5.s1p stays
        const char* replacedBy; // or holds this instead
        const char* message;
    };
    const std::vector<Case> cases{
        {"removed", false, nullptr, "  File not found   "},
        {"damaged", false, "# MHz S RI R 50\n100 x 0\n", "   Bad .s1p file   "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MeasuredProgram p("5{Enter}3{Enter}3{Enter}");
        askMeasuredStart();
        saveNetwork();
        const Cx saved = startPoint();
        std::filesystem::remove(p.folder.path() / "5.s1p");
        if (c.replacedBy != nullptr) p.folder.write("5.s1p", c.replacedBy);

        loadNetwork();
        EXPECT_EQ(p.host.shownAtWaits, std::vector<std::string>{c.message});
        EXPECT_EQ(p.host.beeps, 1);
        EXPECT_EQ(g.chart.start.startMode, 0);
        expectStartAt(saved);
        EXPECT_EQ(test::pixelsOfColour(12), 8);
        EXPECT_EQ(cells(22, 60, 5), "|r|= "); // the start as the file gives it, after the message
        EXPECT_EQ(cells(23, 60, 5), "phi= ");
        const Cx loaded = startPoint();
        g.network.f0MHz = 108;
        applyDesignFrequency();
        EXPECT_EQ(startPoint(), loaded); // a fixed point
    }
}

// Once the start point is given another way, a save no longer names the
// measurement: a load must not go back to it.
TEST(MeasuredStartFiles, AStartGivenAnotherWayAfterALinkedLoadSavesNoLink) {
    MeasuredProgram p("5{Enter}3{Enter}3{Enter}4{Enter}4{Enter}");
    askMeasuredStart();
    saveNetwork();
    loadNetwork();
    ASSERT_EQ(g.chart.start.startMode, measuredStartMode);
    g.chart.cursorX = 234;
    g.chart.cursorY = 173;
    startAtCursor(); // F9 at the centre
    saveNetwork();
    loadNetwork();
    EXPECT_EQ(g.chart.start.startMode, 0);
    expectStartAt({0, 0});
    g.network.f0MHz = 95;
    applyDesignFrequency();
    expectStartAt({0, 0});
}

} // namespace
} // namespace velmora
