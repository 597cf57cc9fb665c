// The start point from a measured load: ctrl-T against the impedance formula
// of a known load, following f0 (F5, +, outside the measured band) and files
// that must change nothing (tests/shell: the link a network file keeps to
// its measurement).

#include "chart/measured_program.h"
#include "chart/measured_start.h"
#include "chart/reference_settings.h"
#include "chart/regulation.h"
#include "chart/start_point.h"
#include "output/touchstone_reader.h"
#include "platform/screen.h"
#include "program/program.h"
#include "support/chart_screen.h"
#include "support/time_limit.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cmath>
#include <complex>
#include <filesystem>
#include <string>
#include <vector>

namespace velmora {
namespace {

using test::cells;
using test::Cx;
using test::expectStartAt;
using test::fileReference;
using test::gammaAt;
using test::loadFile;
using test::loadImpedance;
using test::MeasuredProgram;
using test::measuredS;
using test::startPoint;
using test::z0;

// Γ at Z0 of S (at the file's reference) interpolated at f between two
// measured frequencies.
Cx interpolatedGamma(double f, int low, int high) {
    const double t = (f - low) / (high - low);
    const Cx s = measuredS(low) + t * (measuredS(high) - measuredS(low));
    return gammaAt(fileReference * (1.0 + s) / (1.0 - s), z0);
}

std::string statusCell() {
    return cells(25, 60, 1);
}

std::vector<uint8_t> promptAreaPixels() {
    std::vector<uint8_t> area;
    for (int y = 294; y <= 322; ++y)
        for (int x = 472; x <= 639; ++x) area.push_back(screenPixel(x, y));
    return area;
}

TEST(MeasuredStart, CtrlTStartsAtTheMeasuredLoadAndFollowsF0) {
    MeasuredProgram p("5{Enter}101{Enter}");
    askMeasuredStart();
    EXPECT_EQ(g.chart.start.startMode, measuredStartMode);
    EXPECT_EQ(g.chart.measuredStartNumber, 5);
    expectStartAt(gammaAt(loadImpedance(100), z0)); // a measured frequency
    EXPECT_EQ(g.network.nodeTable[0][node::drawn], 1);
    EXPECT_EQ(test::pixelsOfColour(12), 8); // one start marker
    EXPECT_EQ(cells(22, 60, 5), "|r|= ");
    EXPECT_EQ(cells(23, 60, 5), "phi= ");
    EXPECT_NEAR(g.chart.start.shownMagnitude, std::abs(gammaAt(loadImpedance(100), z0)), 1e-4);
    EXPECT_EQ(statusCell(), " ");
    EXPECT_TRUE(p.host.shownAtWaits.empty());

    askDesignFrequency(); // F5: 101 lies between two measured frequencies
    expectStartAt(interpolatedGamma(101, 100, 102));
    raiseValue(0); // +: 1 MHz at the step of 1 % (element 0 is f0)
    EXPECT_EQ(g.network.f0MHz, 102);
    expectStartAt(gammaAt(loadImpedance(102), z0));
    EXPECT_EQ(test::pixelsOfColour(12), 8); // the marker moved, none left behind
}

// Outside the measured band the nearer end's value holds and the status cell
// says on which side f0 lies; back inside, the cell is blank again.
TEST(MeasuredStart, OutsideTheMeasurementTheNearerEndHoldsAndTheStatusCellSaysSo) {
    struct Case {
        double f0;
        int heldAt;
        const char* status;
    };
    const std::vector<Case> cases{
        {80, 90, "<"}, {130, 110, ">"}, {89.999, 90, "<"}, {110, 110, " "}, {90, 90, " "}};
    MeasuredProgram p("5{Enter}");
    askMeasuredStart();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.f0);
        g.network.f0MHz = c.f0;
        applyDesignFrequency();
        expectStartAt(gammaAt(loadImpedance(c.heldAt), z0));
        EXPECT_EQ(statusCell(), c.status);
    }
}

// A number typed as something other than its plain digits names a file the
// number alone does not: that start point is kept in a network file as the
// fixed point only.
TEST(MeasuredStart, OnlyAPlainNumberIsKeptAsTheLink) {
    struct Case {
        const char* typed;
        const char* file;
        double link;
    };
    const std::vector<Case> cases{{"5", "5.s1p", 5}, {"005", "005.s1p", 0}, {"5E0", "5E0.s1p", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        MeasuredProgram p(std::string(c.typed) + "{Enter}");
        p.folder.write(c.file, loadFile());
        askMeasuredStart();
        EXPECT_EQ(g.chart.start.startMode, measuredStartMode);
        EXPECT_EQ(g.chart.measuredStartNumber, c.link);
    }
}

// A file that gives no measurement changes nothing: not the start point and
// how it was given, not the measurement it follows, not the chart and not the
// prompt area; it is said for three seconds with a beep.
TEST(MeasuredStart, AFileThatIsNoReadableOnePortChangesNothing) {
    struct Case {
        const char* what;
        std::string text; // written as 6.s1p; none: no such file
        bool exists;
        const char* message;
    };
    const std::string bad = "   Bad .s1p file   ";
    const std::vector<Case> cases{
        {"no data", "! empty\n# MHz S RI R 50\n", true, bad.c_str()},
        {"two ports", "[Version] 2.0\n# MHz S RI R 50\n[Number of Ports] 2\n", true, bad.c_str()},
        {"two-port data", "# MHz S RI R 50\n100 0.1 0.2 0.3 0.4 0.5 0.6 0.7 0.8\n", true,
         bad.c_str()},
        {"frequencies falling", "# MHz S RI R 50\n100 0.1 0.1\n99 0.1 0.1\n", true, bad.c_str()},
        {"not a number", "# MHz S RI R 50\n100 0.1 nan\n", true, bad.c_str()},
        {"endless line", "# MHz S RI R 50\n100 0.1 0.1" + std::string(20000, ' '), true,
         bad.c_str()},
        {"gigabytes", "", true, bad.c_str()},
        {"a named pipe", "", true, bad.c_str()},
        {"missing", "", false, "  File not found   "},
    };
    const test::TimeLimit limit; // a pipe must be refused without waiting for a writer
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MeasuredProgram p("5{Enter}6{Enter}");
        if (std::string(c.what) == "a named pipe") {
            ASSERT_EQ(mkfifo("6.s1p", 0600), 0);
        } else if (c.exists) {
            p.folder.write("6.s1p", c.text);
        }
        if (std::string(c.what) == "gigabytes") // sparse: no disk is filled
            std::filesystem::resize_file(p.folder.path() / "6.s1p", 3ull << 30);
        askMeasuredStart();
        const Cx before = startPoint();
        const auto chart = test::chartArea();
        const auto prompt = promptAreaPixels();
        const size_t points = g.chart.measuredLoad.points.size();

        askMeasuredStart();
        EXPECT_EQ(p.host.shownAtWaits, std::vector<std::string>{c.message});
        EXPECT_EQ(p.host.beeps, 1);
        EXPECT_EQ(startPoint(), before);
        EXPECT_EQ(g.chart.start.startMode, measuredStartMode);
        EXPECT_EQ(g.chart.measuredStartNumber, 5);
        EXPECT_EQ(test::chartArea(), chart);
        EXPECT_EQ(promptAreaPixels(), prompt);
        EXPECT_EQ(g.chart.measuredLoad.points.size(), points);
        // Still the measurement of 5.s1p that the start point follows.
        g.network.f0MHz = 104;
        applyDesignFrequency();
        expectStartAt(gammaAt(loadImpedance(104), z0));
    }
}

// The screen has room for the short message only; the reason goes to the
// standard error stream and the title, for a damaged file in the words --s1p
// uses.
TEST(MeasuredStart, TheReasonOfARefusedFileGoesToStandardErrorAndTheTitle) {
    MeasuredProgram p("7{Enter}8{Enter}");
    p.folder.write("7.s1p", "# MHz S RI R 50\n100 0.1 x\n");
    testing::internal::CaptureStderr();
    askMeasuredStart();
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(said,
              "velmora: " + describeTouchstoneError("7.s1p", readTouchstoneFile("7.s1p")) + "\n");
    EXPECT_EQ(said.rfind("velmora: 7.s1p, line 2: ", 0), 0u) << said;
    EXPECT_EQ(p.host.shownAtWaits, std::vector<std::string>{"   Bad .s1p file   "});
    EXPECT_EQ(g.platform.title.text, "VELMORA - " + said.substr(9, said.size() - 10));
    testing::internal::CaptureStderr();
    askMeasuredStart(); // 8.s1p is missing
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "velmora: 8.s1p: no such file\n");
    EXPECT_EQ(g.platform.title.text, "VELMORA - 8.s1p: no such file");
}

} // namespace
} // namespace velmora
