// A measured load through the real program: ctrl-T and its dialog in both
// languages, a file that is refused, --s1p with a good and with bad files,
// and a sweep over the measured band against the same load typed as R with
// a series L.

#include "program/program.h"
#include "support/file_lines.h"
#include "support/program_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <complex>
#include <filesystem>
#include <string>
#include <vector>

namespace velmora {
namespace {

using test::shortest;

using test::cellsOf;
using test::linesOf;
using test::runHeadless;
using test::ScratchFolder;
using Cx = std::complex<double>;

// 30 ohm in series with 0.04 uH, measured against 75 ohm from 90 to 110 MHz
// in steps of 2 MHz; the chart's Z0 is 50.
constexpr double programPi = 3.1415927; // the reactance as the program's form I computes it

Cx loadImpedance(double fMHz) {
    return {30, 2 * programPi * fMHz * 0.04};
}

Cx gammaAt(Cx z, double reference) {
    return (z - reference) / (z + reference);
}

std::string loadFile() {
    std::string text = "# MHz S RI R 75\n";
    for (int f = 90; f <= 110; f += 2) {
        const Cx s = gammaAt(loadImpedance(f), 75);
        text += std::to_string(f) + " " + shortest(s.real()) + " " + shortest(s.imag()) + "\n";
    }
    return text;
}

// Past the help page, Z0 = 50 and f0 = 100: the chart screen.
const std::string toChart = " 50{Enter}100{Enter}";

test::RunResult run(const std::string& script, std::vector<std::string> extra = {}) {
    extra.insert(extra.end(), {"--idle-polls", "20"});
    return runHeadless(script, extra);
}

std::string shown(const test::RunResult& r, int row, int column, int width) {
    return cellsOf(r.screen.at(static_cast<size_t>(row - 1)), column, width);
}

Cx startPoint() {
    return {g.network.nodeTable[0][node::gammaRe], g.network.nodeTable[0][node::gammaIm]};
}

// The readout's display nudge (up to 2 parts in 100000) may move the point.
void expectStartAt(Cx expected) {
    const Cx got = startPoint();
    EXPECT_NEAR(got.real(), expected.real(), 1e-6 + 3e-5 * std::fabs(expected.real()));
    EXPECT_NEAR(got.imag(), expected.imag(), 1e-6 + 3e-5 * std::fabs(expected.imag()));
}

long beepsOf(const test::RunResult& r) {
    return std::count(r.trace.begin(), r.trace.end(), "beep");
}

TEST(MeasuredLoadEndToEnd, CtrlTAsksForAFileNumberAndStartsAtTheMeasurement) {
    struct Case {
        const char* language;
        const char* title;
    };
    const std::vector<Case> cases{{"e", "Load meas. (.s1p)  "}, {"i", "Leggi misura (.s1p)"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        ScratchFolder folder;
        folder.write("kvx.cfg", std::string("299.792,20,,") + c.language + ",32,32\r\n");
        folder.write("5.s1p", loadFile());
        const auto asking = run(toChart + "{Ctrl-T}");
        EXPECT_EQ(shown(asking, 22, 60, 19), c.title);
        EXPECT_EQ(shown(asking, 23, 60, 2), "N=");

        const auto started = run(toChart + "{Ctrl-T}5{Enter}");
        EXPECT_EQ(started.trace.back(), "exit script-end");
        EXPECT_EQ(g.chart.start.startMode, 6);
        expectStartAt(gammaAt(loadImpedance(100), 50));
        EXPECT_EQ(shown(started, 22, 60, 6), "|r|= +");
        EXPECT_EQ(shown(started, 23, 60, 5), "phi= ");
        EXPECT_EQ(shown(started, 21, 79, 1), "*"); // the readout shows the start point
    }
}

TEST(MeasuredLoadEndToEnd, ARefusedFileThroughCtrlTBeepsAndLeavesTheScreenAsItWas) {
    ScratchFolder folder;
    folder.write("kvx.cfg", test::englishConfiguration);
    folder.write("6.s1p", "# MHz S RI R 50\n100 0.5 0.1\n100 0.5 0.1\n");
    const auto before = run(toChart + "{F9}");
    const auto after = run(toChart + "{F9}{Ctrl-T}6{Enter}");
    EXPECT_EQ(after.screen, before.screen);
    EXPECT_EQ(beepsOf(after), beepsOf(before) + 1);
    EXPECT_NE(std::find(after.trace.begin(), after.trace.end(), "wait 3"), after.trace.end());
    EXPECT_EQ(g.chart.start.startMode, 0);
    EXPECT_EQ(startPoint(), Cx(0, 0));
}

// A network file whose measurement is gone loads with the fixed point it
// holds and names the missing file: the end point's title, then the beep and
// the refusal's title while "File not found" stands for its three seconds.
TEST(MeasuredLoadEndToEnd, ANetworkFileWhoseMeasurementIsGoneNamesIt) {
    ScratchFolder folder;
    folder.write("kvx.cfg", test::englishConfiguration);
    folder.write("5.s1p", loadFile());
    ASSERT_EQ(run(toChart + "{Ctrl-T}5{Enter}{Ctrl-S}3{Enter}").status, 0);
    std::filesystem::remove("5.s1p");
    const auto before = run(toChart);
    testing::internal::CaptureStderr();
    const auto r = run(toChart + "{Ctrl-R}3{Enter}");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "velmora: 5.s1p: no such file\n");
    ASSERT_GE(r.trace.size(), before.trace.size() + 4);
    const std::vector<std::string> added(
        r.trace.begin() + static_cast<long>(before.trace.size()) - 1, r.trace.end());
    ASSERT_EQ(added.size(), 5u);
    EXPECT_TRUE(added[0].starts_with("title VELMORA - end R ")) << added[0];
    EXPECT_EQ(added[1], "beep");
    EXPECT_EQ(added[2], "title VELMORA - 5.s1p: no such file");
    EXPECT_EQ(added[3], "wait 3");
    EXPECT_EQ(added[4], "exit script-end");
    EXPECT_EQ(g.chart.start.startMode, 0);
}

TEST(MeasuredLoadEndToEnd, S1pOnTheCommandLineStartsThereAndIsSavedAsTheFixedPoint) {
    ScratchFolder folder;
    folder.write("kvx.cfg", test::englishConfiguration);
    folder.write("load.s1p", loadFile());
    const auto r = run(toChart + "{F5}102{Enter}{Ctrl-S}4{Enter}", {"--s1p", "load.s1p"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(g.chart.start.startMode, 6);
    expectStartAt(gammaAt(loadImpedance(102), 50));
    EXPECT_EQ(shown(r, 22, 60, 6), "|r|= +");
    const auto lines = linesOf(folder.read("4.kvx"));
    ASSERT_EQ(lines.size(), 127u);
    EXPECT_EQ(lines[4], " 0 ");  // the fixed point
    EXPECT_EQ(lines[64], " 0 "); // that names no numbered measurement
    EXPECT_NEAR(std::stod(lines[16]), startPoint().real(), 1e-12);

    // A restart begins without it.
    run(toChart + "rY" + toChart, {"--s1p", "load.s1p"});
    EXPECT_EQ(g.chart.start.startMode, 0);
    EXPECT_EQ(g.network.nodeTable[0][node::drawn], 0);
}

TEST(MeasuredLoadEndToEnd, S1pWithAFileThatCannotBeUsedIsAUsageErrorNamingFileAndLine) {
    struct Case {
        const char* what;
        std::string text;
        const char* where; // the start of the message
    };
    const std::vector<Case> cases{
        {"no data", "! nothing\n# MHz S RI R 50\n", "bad.s1p, line "},
        {"two ports", "[Version] 2.0\n# MHz S RI R 50\n[Number of Ports] 2\n", "bad.s1p, line 3:"},
        {"falling", "# MHz S RI R 50\n100 0.1 0.1\n99 0.1 0.1\n", "bad.s1p, line 3:"},
        {"not a number", "# MHz S RI R 50\n100 0.1 0.1\n101 0.1 x\n", "bad.s1p, line 3:"},
        {"endless line", "# MHz S RI R 50\n" + std::string(100000, '1'), "bad.s1p, line 2:"},
        {"gigabytes", "", "bad.s1p: "},
        {"missing", "", "bad.s1p: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScratchFolder folder;
        folder.write("kvx.cfg", test::englishConfiguration);
        if (std::string(c.what) != "missing") folder.write("bad.s1p", c.text);
        if (std::string(c.what) == "gigabytes") // sparse: no disk is filled
            std::filesystem::resize_file(folder.path() / "bad.s1p", 3ull << 30);
        testing::internal::CaptureStderr();
        const auto r = run(toChart, {"--s1p", "bad.s1p"});
        const std::string message = testing::internal::GetCapturedStderr();
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(message.rfind(std::string("velmora: ") + c.where, 0), 0u) << message;
        EXPECT_TRUE(r.screen.empty()); // the program never started
    }
}

// The sweep steps f0 over measured frequencies only, where the measurement
// is the load itself: its marks are those of the load typed in form I.
TEST(MeasuredLoadEndToEnd, ASweepOfTheMeasuredLoadMarksWhatTheTypedLoadMarks) {
    ScratchFolder folder;
    folder.write("kvx.cfg", test::englishConfiguration);
    folder.write("5.s1p", loadFile());
    const std::string network = "{F8}C22{Enter}S";
    const std::string sweep = "!90{Enter}110{Enter}2{Enter}";
    const auto marks = [] {
        const auto& buffer = g.chart.markBuffer;
        return std::vector<std::array<int16_t, 2>>(
            buffer.begin(), buffer.begin() + static_cast<long>(g.chart.markCount));
    };
    run(toChart + "{Ctrl-T}5{Enter}" + network + sweep);
    const auto measured = marks();
    const Cx measuredStart = startPoint();
    run(toChart + "II30{Enter}L0.04{Enter}" + network + sweep);
    const auto typed = marks();
    EXPECT_EQ(measured.size(), 11u);
    EXPECT_EQ(measured, typed);
    // Both put back at f0 = 100 afterwards.
    EXPECT_EQ(g.network.f0MHz, 100);
    EXPECT_NEAR(std::abs(measuredStart - startPoint()), 0, 1e-4);
}

} // namespace
} // namespace velmora
