// Network files: the 127 lines and their order, save and load giving back
// every row and scalar, the file-number dialog and the names it makes, files
// that end early, carry another first line, hold values the program cannot
// hold or never end, and saves that fail without losing the old file.

#include "chart/chart_geometry.h"
#include "chart/start_point.h"
#include "network/cascade.h"
#include "output/network_file_number.h"
#include "platform/headless/headless_host.h"
#include "platform/number_text.h"
#include "platform/program_reset.h"
#include "platform/screen.h"
#include "program/program.h"
#include "shell/network_files.h"
#include "support/chart_screen.h"
#include "support/file_lines.h"
#include "support/network_fixture.h"
#include "support/scripted.h"
#include "support/time_limit.h"
#include "support/watching_host.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <iterator>
#include <limits>
#include <optional>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace velmora {
namespace {

using test::feederFor;

using test::WatchingHost;

namespace fs = std::filesystem;
using test::cells;
using test::linesOf;

const std::string signature = "R.Velmora";

// A fresh program on the English chart screen (Z0 50, f0 100) in an empty
// current folder, typing `script`.
struct FilesProgram {
    explicit FilesProgram(const std::string& script) : host(feederFor(script), 1000, "") {
        resetProgram(&host);
        test::englishChartScreen(50, 100);
        g.output.signature = signature;
        g.chart.cursorX = chartCentreX;
        g.chart.cursorY = chartCentreY;
    }
    ~FilesProgram() { g.platform.host = nullptr; }
    test::ScratchFolder folder;
    WatchingHost host;
};

std::string joined(const std::vector<std::string>& lines) {
    std::string file;
    for (const std::string& line : lines) file += line + "\r\n";
    return file;
}

std::vector<uint8_t> promptAreaPixels() {
    std::vector<uint8_t> area;
    for (int y = 294; y <= 322; ++y)
        for (int x = 472; x <= 639; ++x) area.push_back(screenPixel(x, y));
    return area;
}

// --- states -----------------------------------------------------------------------

void setSpares(size_t k, double a, double b, double c) {
    auto& row = g.network.elementTable[k];
    row[field::spare3] = a;
    row[field::spare4] = b;
    row[field::spare5] = c;
}

void setCalculator(double a, double b, double c, double d, double firstMode, double secondMode,
                   const char* operation) {
    CalculatorState& calc = g.calculator;
    calc.firstTermA = a;
    calc.firstTermB = b;
    calc.secondTermA = c;
    calc.secondTermB = d;
    calc.firstTermMode = firstMode;
    calc.secondTermMode = secondMode;
    calc.calcOperation = operation;
}

void startAt(Complex gamma, double x, double y) {
    test::setStart(gamma);
    g.network.arcPixels[0][0] = x;
    g.network.arcPixels[0][1] = y;
}

// Eight elements of every kind, the unused rows 0, 9 and 10 and the spares
// filled; a start point given as G + jB.
void eightElements() {
    test::setElement(1, {'Z', 25, 'S', 10});
    test::setElement(2, {'L', 0.05, 'P', 1.5, 2.5, 3.5});
    test::setElement(3, {'C', 12.5, 'S'});
    test::setElement(4, {'T', 0.3, '0', 75, 0.66, 0.125});
    test::setElement(5, {'T', 0.2, '1', 60, 0.8, 0.25});
    test::setElement(6, {'T', 0.1, '2', 50, 0.7, 0});
    test::setElement(7, {'T', 0.15, '3', 90, 0.9, 0.5});
    test::setElement(8, {'C', 33, 'P'});
    g.network.elementTable[0] = {1, 2, 3, 4, 5, 6};
    g.network.elementTable[9] = {-9, 9.5, 99, 999, -0.25, 1e-7};
    g.network.elementTable[10] = {10, 1e20, -1e-20, 0.1, 0.2, 0.3};
    g.network.elementParams[0] = {0.5, 1.5, 2.5};
    g.network.elementParams[9] = {-9, 9, 90};
    g.network.elementParams[10] = {1e300, -1e-300, 7};
    setSpares(1, 3.25, -4.5, 1e6);
    setSpares(4, 0.001, 2, -3);
    setSpares(8, 8, 88, 888);
    StartSpec& s = g.chart.start;
    s.startMode = 1;
    s.startFormLetter = "A";
    s.startUnitLetter = "B";
    s.startRealPart = 0.02;
    s.startValue = -0.01;
    s.shownRealPart = 0.0200004;
    s.shownValue = -0.01;
    const Complex gamma{0.2, -0.3};
    double x = 0;
    double y = 0;
    pixelFromGamma(gamma, x, y);
    startAt(gamma, x, y);
    g.network.evalFirst = 1;
    g.network.evalLast = 8;
    setCalculator(1.5, -2.5, 3, 45, 1, 0, "/");
}

// Two elements, and behind them three of an earlier network; a start point
// at a cursor pixel, as F9 leaves it.
void twoOfAnEarlierFive() {
    for (int k = 1; k <= 5; ++k) test::setElement(k, {'L', 0.01 * k, k % 2 ? 'S' : 'P'});
    g.network.elementCount = 2;
    StartSpec& s = g.chart.start;
    s.startMode = 0;
    s.startFormLetter = "C";
    s.startUnitLetter = "X";
    s.shownMagnitude = 0.123456;
    s.shownPhaseDeg = 271.5;
    // Near the point of the pixel, in no more digits than a number text
    // carries: its 16 do not hold every double exactly.
    startAt({0.025862068965517, 0.133720930232558}, 240, 150);
    g.network.evalFirst = 1;
    g.network.evalLast = 2;
    setCalculator(0, 0, -7, 0.5, 0, 1, "E");
}

// Before any start point: empty letters, no elements, rows of old networks.
void notStarted() {
    test::setElement(3, {'C', 4.7, 'P', -1, -2, -3});
    g.network.elementCount = 0;
    g.chart.start.startFormLetter = "";
    g.chart.start.startUnitLetter = "";
    g.network.nodeTable[0] = {0.5, 0.25, 0};
    setCalculator(2, 3, 4, 5, 0, 0, "L");
}

// Every item of a network file, as the program holds it.
struct Saved {
    double f0, z0, count, mode, evalFirst, evalLast, elementReadout;
    std::string unit, form, operation;
    double startValue, realPart, shownMagnitude, shownPhase, shownValue, shownRealPart;
    std::array<double, 3> start;
    double markX, markY;
    std::array<double, 6> calculator;
    ElementParamTable params;
    ElementTable elements;
};

Saved saved() {
    const NetworkState& n = g.network;
    const StartSpec& s = g.chart.start;
    const CalculatorState& c = g.calculator;
    return {n.f0MHz,
            n.z0Ohm,
            n.elementCount,
            s.startMode,
            n.evalFirst,
            n.evalLast,
            n.elementReadout,
            s.startUnitLetter,
            s.startFormLetter,
            c.calcOperation,
            s.startValue,
            s.startRealPart,
            s.shownMagnitude,
            s.shownPhaseDeg,
            s.shownValue,
            s.shownRealPart,
            n.nodeTable[0],
            n.arcPixels[0][0],
            n.arcPixels[0][1],
            {c.firstTermA, c.firstTermB, c.secondTermA, c.secondTermB, c.firstTermMode,
             c.secondTermMode},
            n.elementParams,
            n.elementTable};
}

void expectSame(const Saved& a, const Saved& b) {
    EXPECT_EQ(a.f0, b.f0);
    EXPECT_EQ(a.z0, b.z0);
    EXPECT_EQ(a.count, b.count);
    EXPECT_EQ(a.mode, b.mode);
    EXPECT_EQ(a.evalFirst, b.evalFirst);
    EXPECT_EQ(a.evalLast, b.evalLast);
    EXPECT_EQ(a.elementReadout, b.elementReadout);
    EXPECT_EQ(a.unit, b.unit);
    EXPECT_EQ(a.form, b.form);
    EXPECT_EQ(a.operation, b.operation);
    EXPECT_EQ(a.startValue, b.startValue);
    EXPECT_EQ(a.realPart, b.realPart);
    EXPECT_EQ(a.shownMagnitude, b.shownMagnitude);
    EXPECT_EQ(a.shownPhase, b.shownPhase);
    EXPECT_EQ(a.shownValue, b.shownValue);
    EXPECT_EQ(a.shownRealPart, b.shownRealPart);
    EXPECT_EQ(a.start, b.start);
    EXPECT_EQ(a.markX, b.markX);
    EXPECT_EQ(a.markY, b.markY);
    EXPECT_EQ(a.calculator, b.calculator);
    for (size_t r = 0; r < tableRows; ++r) {
        EXPECT_EQ(a.params[r], b.params[r]) << "parameter row " << r;
        EXPECT_EQ(a.elements[r], b.elements[r]) << "element row " << r;
    }
}

// Another network in memory, so that a load has to overwrite all of it.
void otherNetwork() {
    for (auto& row : g.network.elementTable) row.fill(7);
    for (auto& row : g.network.elementParams) row.fill(-7);
    g.network.nodeTable[0] = {-0.1, 0.1, 1};
    g.network.arcPixels[0][0] = g.network.arcPixels[0][1] = 77;
    g.network.elementCount = 7;
    g.network.z0Ohm = 70;
    g.network.f0MHz = 700;
    g.network.evalFirst = g.network.evalLast = g.network.elementReadout = 7;
    StartSpec& s = g.chart.start;
    s.startMode = 3;
    s.startFormLetter = s.startUnitLetter = "Q";
    s.startValue = s.startRealPart = s.shownMagnitude = s.shownPhaseDeg = s.shownValue =
        s.shownRealPart = 7;
    setCalculator(7, 7, 7, 7, 7, 7, "Q");
}

std::string numberLine(double v) {
    return std::string(numberText(v).view()) + " ";
}

// --- the lines ---------------------------------------------------------------------

TEST(NetworkFileLines, EveryItemStandsOnItsLineAsItsNumberTextOrText) {
    FilesProgram p("5{Enter}");
    eightElements();
    saveNetwork();
    const std::string file = p.folder.read("5.kvx");
    const auto lines = linesOf(file);
    ASSERT_EQ(lines.size(), 127u);
    EXPECT_EQ(file.substr(file.size() - 2), "\r\n");
    const std::vector<std::pair<int, std::string>> fixed{
        {1, "R.Velmora"},   {2, " 100 "}, {3, " 50 "},   {4, " 8 "},    {5, " 1 "},
        {6, " 1 "},         {7, " 8 "},   {8, " 0 "},    {9, "B"},      {10, "-.01 "},
        {11, " .02 "},      {12, " 0 "},  {13, " 0 "},   {14, "A"},     {15, "-.01 "},
        {16, " .0200004 "}, {17, " .2 "}, {18, "-.3 "},  {19, " 1 "},   {22, " 1.5 "},
        {23, "-2.5 "},      {24, " 3 "},  {25, " 45 "},  {26, " 0 "},   {27, " 1 "},
        {28, "/"},          {29, " .5 "}, {61, " 7 "},   {68, " 90 "},  {70, " 83 "},
        {86, " 84 "},       {88, " 48 "}, {126, " .2 "}, {127, " .3 "},
    };
    for (const auto& [line, text] : fixed)
        EXPECT_EQ(lines[static_cast<size_t>(line - 1)], text) << line;
    EXPECT_EQ(lines[19], numberLine(g.network.arcPixels[0][0]));
    EXPECT_EQ(lines[20], numberLine(g.network.arcPixels[0][1]));
    for (size_t r = 0; r < tableRows; ++r) {
        for (size_t f = 0; f < 3; ++f)
            EXPECT_EQ(lines[28 + 3 * r + f], numberLine(g.network.elementParams[r][f]))
                << "parameter row " << r << " field " << f;
        for (size_t f = 0; f < 6; ++f)
            EXPECT_EQ(lines[61 + 6 * r + f], numberLine(g.network.elementTable[r][f]))
                << "element row " << r << " field " << f;
    }
}

TEST(NetworkFileLines, SaveThenLoadGivesBackEveryRowAndScalar) {
    const std::vector<std::pair<const char*, void (*)()>> cases{
        {"eight elements, spares and unused rows", eightElements},
        {"two elements before an earlier network's rows", twoOfAnEarlierFive},
        {"no start point yet", notStarted},
    };
    for (const auto& [name, setUp] : cases) {
        SCOPED_TRACE(name);
        FilesProgram p("5{Enter}5{Enter}5{Enter}");
        setUp();
        const Saved before = saved();
        saveNetwork();
        otherNetwork();
        loadNetwork();
        expectSame(saved(), before);
        // A second load of the same file gives the same screen.
        const auto screen = test::screenPixels();
        loadNetwork();
        EXPECT_EQ(test::screenPixels(), screen);
        expectSame(saved(), before);
        EXPECT_TRUE(p.host.shownAtWaits.empty());
    }
}

// What a hand-edited or foreign file holds comes back from a save: a text
// with a comma or that is a blank, and a value in the link item (line 65)
// that the program would not have written there, through load, save, load
// and save — and the file the program writes of it reads back the same.
TEST(NetworkFileLines, HandMadeTextsAndLinkItemSurviveLoadAndSave) {
    FilesProgram p("5{Enter}6{Enter}6{Enter}6{Enter}7{Enter}7{Enter}");
    eightElements();
    saveNetwork();
    auto lines = linesOf(p.folder.read("5.kvx"));
    lines[8] = "  \" \"";  // the start unit letter: a blank
    lines[13] = "\"a,b\""; // the start form letter: a comma
    lines[27] = "\"\"";    // the calculator's operation: empty
    lines[4] = " 0 ";      // start mode 0, a fixed point …
    lines[64] = " 3.25 ";  // … with a value no save of the program puts in the link item
    p.folder.write("6.kvx", joined(lines));
    otherNetwork();
    loadNetwork();
    EXPECT_EQ(g.chart.start.startUnitLetter, " ");
    EXPECT_EQ(g.chart.start.startFormLetter, "a,b");
    EXPECT_EQ(g.calculator.calcOperation, "");
    saveNetwork(); // 6 again
    const std::string once = p.folder.read("6.kvx");
    otherNetwork();
    loadNetwork();
    saveNetwork(); // 7
    EXPECT_EQ(p.folder.read("7.kvx"), once);
    const auto saved = linesOf(once);
    EXPECT_EQ(saved[8], "\" \"");
    EXPECT_EQ(saved[13], "\"a,b\"");
    EXPECT_EQ(saved[27], "");
    EXPECT_EQ(saved[64], " 3.25 ");
    EXPECT_EQ(g.network.elementCount, 8); // no item after the comma moved
    // A new start point is the program's own: the link item goes back to 0.
    startAtCursor();
    saveNetwork();
    EXPECT_EQ(linesOf(p.folder.read("7.kvx"))[64], " 0 ");
}

// The quality factor of an L or C stands in its spare field 3 (line 62 +
// 6k + 3) as its number text, with a 17th digit where 16 would not read
// back, and reads back bit for bit. A foreign file can
// only put a number there: what is no positive number (here also the texts
// NaN and -INF, which read as 0) is an ideal element, and a value past the
// largest double is held to it, so every such file saves again.
TEST(NetworkFileLines, QualityFactorsReadBackExactlyAndForeignOnesStillSave) {
    FilesProgram p("5{Enter}5{Enter}6{Enter}6{Enter}6{Enter}");
    test::setElement(1, {'L', 0.08, 'S'});
    test::setElement(2, {'C', 22, 'P'});
    test::setElement(3, {'L', 0.02, 'P'});
    test::setElement(4, {'C', 10, 'S'});
    g.network.elementTable[1][field::spare3] = 37.5;
    g.network.elementTable[2][field::spare3] = 1.0 / 3;
    g.network.elementTable[3][field::spare3] = 1e6 / 7;
    const ElementTable before = g.network.elementTable;
    saveNetwork();
    const auto lines = linesOf(p.folder.read("5.kvx"));
    EXPECT_EQ(lines[62 + 6 * 1 + 3 - 1], " 37.5 ");
    EXPECT_EQ(lines[62 + 6 * 2 + 3 - 1], " .3333333333333333 ");
    EXPECT_EQ(lines[62 + 6 * 3 + 3 - 1], " 142857.14285714287 "); // 16 digits would not do
    otherNetwork();
    loadNetwork();
    for (size_t k = 1; k <= 4; ++k)
        EXPECT_EQ(std::bit_cast<uint64_t>(g.network.elementTable[k][field::spare3]),
                  std::bit_cast<uint64_t>(before[k][field::spare3]))
            << "element " << k;

    auto foreign = lines;
    const std::pair<const char*, double> values[] = {
        {" -2 ", -2}, {"NaN", 0}, {"-INF", 0}, {" 1E999 ", std::numeric_limits<double>::max()}};
    for (size_t i = 0; i < std::size(values); ++i)
        foreign[62 + 6 * (i + 1) + 3 - 1] = values[i].first;
    p.folder.write("6.kvx", joined(foreign));
    otherNetwork();
    loadNetwork();
    for (size_t i = 0; i < std::size(values); ++i)
        EXPECT_EQ(g.network.elementTable[i + 1][field::spare3], values[i].second) << i;
    saveNetwork(); // 6 again
    EXPECT_EQ(linesOf(p.folder.read("6.kvx"))[62 + 6 * 1 + 3 - 1], "-2 ");
    EXPECT_TRUE(p.host.shownAtWaits.empty()); // no "File not saved"
}

// --- the dialog ----------------------------------------------------------------------

TEST(FileNumberDialog, OutOfRangeIsAskedAgainZeroGivesUp) {
    struct Case {
        const char* script;
        bool given;
        const char* name;
    };
    const std::vector<Case> cases{
        {"1e7{Enter}-5{Enter}.5{Enter}999999{Enter}", true, "999999.kvx"},
        {"1234567{Enter}", true, "123456.kvx"}, // the field takes six characters
        {"1e5{Enter}", true, "1e5.kvx"},
        {"007{Enter}", true, "007.kvx"},
        {"5-3{Enter}", true, "5-3.kvx"},
        {"{Enter}", false, ""},
        {"9e9{Enter}0{Enter}", false, ""},
        {"-{Enter}", false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        FilesProgram p(c.script);
        const auto before = promptAreaPixels();
        const auto name = askFileNumber("Load net from disk ");
        ASSERT_EQ(name.has_value(), c.given);
        if (c.given) {
            EXPECT_EQ(*name, c.name);
            EXPECT_EQ(cells(22, 60, 19), "Load net from disk ");
            EXPECT_EQ(cells(23, 60, 2), "N=");
        } else {
            EXPECT_EQ(promptAreaPixels(), before);
        }
    }
}

TEST(FileNumberDialog, TheDataPathGoesInFrontAPointNamesNoFile) {
    FilesProgram p("");
    g.output.dataPath = "nets/";
    EXPECT_EQ(networkFileName("12"), "nets/12.kvx");
    g.output.dataPath = "/data/net";
    EXPECT_EQ(networkFileName("12"), "/data/net12.kvx");
    for (const char* typed : {"2.5", ".5e1", "5.", "1.e3"}) EXPECT_EQ(networkFileName(typed), "");
}

TEST(FileNumberDialog, ANumberWithAPointFindsNoFileAndSavesNone) {
    for (const char* typed : {"2.5", ".5e1"}) {
        SCOPED_TRACE(typed);
        FilesProgram p(std::string("5{Enter}") + typed + "{Enter}" + typed + "{Enter}");
        eightElements();
        saveNetwork();
        // Even where a file of that name exists.
        const std::string file = std::string(typed) + ".kvx";
        p.folder.write(file, p.folder.read("5.kvx"));
        otherNetwork();
        const Saved before = saved();
        const auto prompt = promptAreaPixels();
        loadNetwork();
        saveNetwork();
        expectSame(saved(), before);
        EXPECT_EQ(p.host.shownAtWaits,
                  (std::vector<std::string>{"  File not found   ", "  File not saved   "}));
        EXPECT_EQ(p.host.beeps, 2);
        EXPECT_EQ(promptAreaPixels(), prompt);
        EXPECT_EQ(p.folder.read(file), p.folder.read("5.kvx"));
        EXPECT_EQ(test::folderNames(p.folder.path()).size(), 2u); // nothing else was written
    }
}

// --- loading what the program did not write -------------------------------------------

TEST(NetworkFileLoad, AFileThatEndsEarlyKeepsWhatItDoesNotReach) {
    struct Case {
        size_t lines;
        std::function<void(const Saved& file, const Saved& earlier)> expect;
    };
    const std::vector<Case> cases{
        {40,
         [](const Saved& file, const Saved& earlier) {
             const Saved now = saved();
             EXPECT_EQ(now.count, 8);
             EXPECT_EQ(now.unit, "B");
             EXPECT_EQ(now.operation, "/");
             EXPECT_EQ(now.params[3], file.params[3]); // lines 38..40
             EXPECT_EQ(now.params[4], earlier.params[4]);
             EXPECT_EQ(now.params[10], earlier.params[10]);
             EXPECT_EQ(now.elements, earlier.elements);
         }},
        {3,
         [](const Saved&, const Saved& earlier) {
             const Saved now = saved();
             EXPECT_EQ(now.f0, 100);
             EXPECT_EQ(now.z0, 50);
             // The items a restart resets have their reset values ...
             EXPECT_EQ(now.count, 0);
             EXPECT_EQ(now.mode, 0);
             EXPECT_EQ(now.start[node::drawn], 0);
             // ... the rest what the earlier network left.
             EXPECT_EQ(now.unit, earlier.unit);
             EXPECT_EQ(now.calculator, earlier.calculator);
             EXPECT_EQ(now.elements, earlier.elements);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines);
        FilesProgram p("5{Enter}6{Enter}");
        eightElements();
        const Saved file = saved();
        saveNetwork();
        auto lines = linesOf(p.folder.read("5.kvx"));
        lines.resize(c.lines);
        p.folder.write("6.kvx", joined(lines));
        otherNetwork();
        const Saved earlier = saved();
        loadNetwork();
        c.expect(file, earlier);
        EXPECT_TRUE(p.host.shownAtWaits.empty());
    }
}

// A file whose first line is not the signature is no network file: nothing
// changes, the screen included, and the refusal says why with a beep, on the
// standard error stream and in the title, with no message on the screen.
TEST(NetworkFileLoad, AnotherFirstLineIsRefusedWithABeepAndItsReason) {
    struct Case {
        const char* what;
        std::string firstLine;
        bool restOfTheFile; // the other 126 lines follow it
    };
    const std::vector<Case> cases{
        {"another signature", "R.Velmorb\r\n", true},
        {"empty", "", false},
        {"cut inside the signature", "R.Vel", false},
        {"random bytes", std::string("\x8f\x01\xff\x00\x7fR.Velmora", 14), false},
        {"a first line that never ends", std::string(20000, 'R'), true},
    };
    for (const auto& [name, firstLine, restOfTheFile] : cases) {
        SCOPED_TRACE(name);
        FilesProgram p("5{Enter}6{Enter}");
        eightElements();
        saveNetwork();
        auto lines = linesOf(p.folder.read("5.kvx"));
        lines.erase(lines.begin());
        p.folder.write("6.kvx", firstLine + (restOfTheFile ? joined(lines) : ""));
        twoOfAnEarlierFive();
        test::evaluateFrom(1);
        const Saved before = saved();
        const auto screen = test::screenPixels();
        testing::internal::CaptureStderr();
        loadNetwork();
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "velmora: 6.kvx: not a network file\n");
        expectSame(saved(), before);
        EXPECT_EQ(test::screenPixels(), screen);
        EXPECT_EQ(p.host.beeps, 1);
        EXPECT_TRUE(p.host.shownAtWaits.empty());
        EXPECT_EQ(g.platform.title.text, "VELMORA - 6.kvx: not a network file");
    }
}

TEST(NetworkFileLoad, ValuesTheProgramCannotHoldAreHeldToWhatItCan) {
    struct Case {
        std::vector<std::pair<int, const char*>> lines; // line number, new text
        std::function<double()> value;
        double expected;
    };
    const auto count = [] { return g.network.elementCount; };
    const auto mode = [] { return g.chart.start.startMode; };
    const auto started = [] { return g.network.nodeTable[0][node::drawn]; };
    const auto code = [](size_t row, int f) {
        return [row, f] { return g.network.elementTable[row][static_cast<size_t>(f)]; };
    };
    const std::vector<Case> cases{
        {{{4, " 9 "}}, count, 8},
        {{{4, "-2"}}, count, 0},
        {{{4, " 2.5 "}}, count, 2},
        {{{4, "1e999"}}, count, 8},
        {{{5, " 7 "}}, mode, 0},
        {{{5, " 2.5 "}}, mode, 0},
        {{{5, "-1"}}, mode, 0},
        {{{19, " 2 "}}, started, 0},
        {{{19, " .5 "}}, started, 0},
        // Rows above the count stand as they are: nothing computes with them.
        {{{4, " 2 "}, {80, " 1E300 "}}, code(3, field::kindCode), 1e300},
        {{{4, " 2 "}, {80, " 27 "}}, code(3, field::kindCode), 27},
        {{{2, " 1E999 "}}, [] { return g.network.f0MHz; }, std::numeric_limits<double>::max()},
        {{{2, "-1E999"}}, [] { return g.network.f0MHz; }, -std::numeric_limits<double>::max()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines.front().first);
        SCOPED_TRACE(c.lines.back().second);
        FilesProgram p("5{Enter}6{Enter}");
        eightElements();
        saveNetwork();
        auto lines = linesOf(p.folder.read("5.kvx"));
        for (const auto& [line, text] : c.lines) lines[static_cast<size_t>(line - 1)] = text;
        p.folder.write("6.kvx", joined(lines));
        loadNetwork();
        EXPECT_EQ(c.value(), c.expected);
        // Whatever was held, the start mark is on the screen only if the
        // program records one.
        EXPECT_EQ(test::pixelsOfColour(12) > 0, g.network.nodeTable[0][node::drawn] == 1);
    }
}

// A kind or connection none of the program's, given to an element in use,
// refuses the file: nothing changes, the message is shown, and the terminal
// learns the line. The same words refuse the file named on the command line.
TEST(NetworkFileLoad, AnElementNoneOfTheProgramsRefusesTheFile) {
    struct Case {
        int line;
        const char* text;
        const char* why; // after "line N: "
    };
    const std::vector<Case> cases{
        {68, " 27 ", "element 1 has the kind code 27, which is none of Z, L, C, T"},
        {68, " 127 ", "element 1 has the kind code 127, which is none of Z, L, C, T"},
        {68, " 0 ", "element 1 has the kind code 0, which is none of Z, L, C, T"},
        {68, " 1E300 ", "element 1 has the kind code 1E+300, which is none of Z, L, C, T"},
        {68, " 90.5 ", "element 1 has the kind code 90.5, which is none of Z, L, C, T"},
        {68, " 116 ", "element 1 has the kind code 116, which is none of Z, L, C, T"}, // t
        {76, " 13 ", "element 2 has the connection code 13, which is none of S, P"},
        {76, "-5", "element 2 has the connection code -5, which is none of S, P"},
        {76, " 48 ", "element 2 has the connection code 48, which is none of S, P"}, // a T's
        {88, " 83 ", "element 4 has the connection code 83, which is none of 0, 1, 2, 3, 4"},
        {112, " 12 ", "element 8 has the connection code 12, which is none of S, P"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.line) + ":" + c.text);
        FilesProgram p("5{Enter}6{Enter}");
        eightElements();
        saveNetwork();
        auto lines = linesOf(p.folder.read("5.kvx"));
        lines[static_cast<size_t>(c.line - 1)] = c.text;
        p.folder.write("6.kvx", joined(lines));
        twoOfAnEarlierFive();
        test::evaluateFrom(1);
        const Saved before = saved();
        const auto screen = test::screenPixels();
        testing::internal::CaptureStderr();
        loadNetwork();
        const std::string message = testing::internal::GetCapturedStderr();
        const std::string why = "line " + std::to_string(c.line) + ": " + c.why;
        EXPECT_EQ(message, "velmora: 6.kvx: " + why + "\n");
        expectSame(saved(), before);
        EXPECT_EQ(test::screenPixels(), screen);
        EXPECT_EQ(p.host.beeps, 1);
        EXPECT_TRUE(p.host.shownAtWaits.empty()); // the prompt area says nothing
        EXPECT_EQ(g.platform.title.text, "VELMORA - 6.kvx: " + why);
        EXPECT_EQ(networkFileProblem("6.kvx"), why);
    }
}

// Every code the program itself writes loads back, and the count decides
// which rows are in use: a file of one element may hold anything beyond it.
TEST(NetworkFileLoad, TheProgramsOwnCodesLoad) {
    FilesProgram p("5{Enter}5{Enter}");
    eightElements();
    saveNetwork();
    EXPECT_EQ(networkFileProblem("5.kvx"), "");
    auto lines = linesOf(p.folder.read("5.kvx"));
    lines[3] = " 1 ";
    lines[73] = " 27 "; // row 2's kind
    p.folder.write("5.kvx", joined(lines));
    EXPECT_EQ(networkFileProblem("5.kvx"), "");
    loadNetwork();
    EXPECT_EQ(g.network.elementCount, 1);
    EXPECT_EQ(g.network.elementTable[2][field::kindCode], 27);
    EXPECT_EQ(p.host.beeps, 0);
}

TEST(NetworkFileLoad, AValueTooWideForItsFieldIsCutAtTheEndOfItsRow) {
    FilesProgram p("5{Enter}6{Enter}");
    twoOfAnEarlierFive();
    saveNetwork();
    auto lines = linesOf(p.folder.read("5.kvx"));
    lines[2] = " 1E30 ";  // Z0
    lines[12] = " 1E30 "; // the phase shown
    p.folder.write("6.kvx", joined(lines));
    loadNetwork();
    EXPECT_EQ(cells(1, 60, 21), "%10000000000000000198");
    EXPECT_EQ(cells(2, 60, 16), "    100.0000 MHz");
    EXPECT_EQ(cells(23, 60, 21), "phi= %+10000000000000");
    // Nothing ran on into the rows below, over the chart (column 1 holds the
    // frame).
    EXPECT_EQ(cells(2, 2, 24), std::string(24, ' '));
    EXPECT_EQ(cells(24, 2, 24), std::string(24, ' '));
}

// A named pipe would make the open wait for a writer, and a device never
// ends: neither is a network file. The load answers as for a missing file,
// at once, and changes nothing.
TEST(NetworkFileLoad, ANamedPipeOrADeviceIsNoFile) {
    const test::TimeLimit limit;
    for (const char* kind : {"named pipe", "device", "folder"}) {
        SCOPED_TRACE(kind);
        FilesProgram p("8{Enter}");
        const std::string name = "8.kvx";
        if (std::string_view(kind) == "named pipe") {
            ASSERT_EQ(::mkfifo(name.c_str(), 0600), 0);
        } else if (std::string_view(kind) == "device") {
            std::filesystem::create_symlink("/dev/zero", name);
        } else {
            std::filesystem::create_directory(name);
        }
        twoOfAnEarlierFive();
        test::evaluateFrom(1);
        const Saved before = saved();
        loadNetwork();
        expectSame(saved(), before);
        EXPECT_EQ(p.host.shownAtWaits, std::vector<std::string>{"  File not found   "});
    }
}

// Only the 127 lines are read, however many the file holds.
TEST(NetworkFileLoad, AFileOfEndlessLinesIsReadToItsLastLineOnly) {
    FilesProgram p("8{Enter}");
    otherNetwork();
    std::string lines = signature + "\r\n";
    for (int line = 2; line < 200000; ++line) {
        // The one element an inductor in series, all else 1.
        const char* item = line == 68 ? " 76 " : line == 70 ? " 83 " : " 1 ";
        lines += std::string(item) + "\r\n";
    }
    p.folder.write("8.kvx", lines);
    loadNetwork();
    // Every one of the 126 items after the signature came from the file, the
    // last row of the element table too.
    EXPECT_EQ(g.network.f0MHz, 1);
    EXPECT_EQ(g.network.elementCount, 1);
    EXPECT_EQ(g.network.elementTable[10][field::spare5], 1);
    EXPECT_EQ(g.calculator.calcOperation, "1 "); // a text keeps its blanks
}

// --- saving ------------------------------------------------------------------------

// The largest file the process may write, for as long as the object lives.
class FileSizeLimit {
  public:
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &old_);
        rlimit limit = old_;
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
        oldSignal_ = std::signal(SIGXFSZ, SIG_IGN); // a write past it fails instead
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, oldSignal_);
    }

  private:
    rlimit old_{};
    void (*oldSignal_)(int) = nullptr;
};

TEST(NetworkFileSave, AFailedSaveKeepsTheOldFileAndSaysSo) {
    struct Case {
        const char* name;
        std::function<void(const test::ScratchFolder&)> prepare;
        bool limitFileSize;
        std::vector<std::string> entries; // the folder afterwards
    };
    const std::string oldFile = "R.Velmora\r\n 42 \r\n an older network, byte for byte\r\n";
    const std::vector<Case> cases{
        {"a data folder that does not exist",
         [](const test::ScratchFolder&) { g.output.dataPath = "missing/"; },
         false,
         {}},
        {"a name that is a folder",
         [](const test::ScratchFolder& f) { fs::create_directory(f.path() / "5.kvx"); },
         false,
         {"5.kvx"}},
        {"a disk that fills up while the file is written",
         [&](const test::ScratchFolder& f) { f.write("5.kvx", oldFile); },
         true,
         {"5.kvx"}},
        // Its number text would read back as another value.
        {"an element value that is no number",
         [&](const test::ScratchFolder& f) {
             f.write("5.kvx", oldFile);
             g.network.elementTable[3][field::value] = std::nan("");
         },
         false,
         {"5.kvx"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FilesProgram p("5{Enter}");
        eightElements();
        c.prepare(p.folder);
        test::evaluateFrom(1);
        const auto prompt = promptAreaPixels();
        const auto screen = test::screenPixels();
        std::optional<FileSizeLimit> limit;
        if (c.limitFileSize) limit.emplace(100);
        saveNetwork();
        limit.reset();
        EXPECT_EQ(p.host.shownAtWaits, std::vector<std::string>{"  File not saved   "});
        EXPECT_EQ(p.host.beeps, 1);
        EXPECT_EQ(promptAreaPixels(), prompt);
        EXPECT_EQ(test::screenPixels(), screen);
        EXPECT_EQ(test::folderNames(p.folder.path()), c.entries); // no half-written file left
        if (fs::is_regular_file(p.folder.path() / "5.kvx")) {
            EXPECT_EQ(p.folder.read("5.kvx"), oldFile);
        }
    }
}

TEST(NetworkFileSave, ASaveReplacesTheFileALinkLeadsToAndKeepsItsPermissions) {
    FilesProgram p("5{Enter}");
    eightElements();
    fs::create_directory(p.folder.path() / "store");
    p.folder.write("store/kept.kvx", "old");
    ::chmod((p.folder.path() / "store/kept.kvx").c_str(), 0640);
    fs::create_symlink("store/kept.kvx", p.folder.path() / "5.kvx");
    saveNetwork();
    EXPECT_TRUE(fs::is_symlink(p.folder.path() / "5.kvx"));
    EXPECT_EQ(linesOf(p.folder.read("store/kept.kvx")).size(), 127u);
    EXPECT_EQ(fs::status(p.folder.path() / "store/kept.kvx").permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(test::folderNames(p.folder.path() / "store"), std::vector<std::string>{"kept.kvx"});
    EXPECT_TRUE(p.host.shownAtWaits.empty());
}

// A save replaces only a regular file: a named pipe, by its own name or at
// the end of a link, is refused with the message and stays what it was (the
// link too), and no new file is left beside it.
TEST(NetworkFileSave, ANamedPipeIsNotReplaced) {
    const test::TimeLimit limit;
    for (const bool throughLink : {false, true}) {
        SCOPED_TRACE(throughLink ? "through a link" : "by its name");
        FilesProgram p("5{Enter}");
        eightElements();
        const fs::path pipe = p.folder.path() / (throughLink ? "target.fifo" : "5.kvx");
        ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
        if (throughLink) fs::create_symlink("target.fifo", p.folder.path() / "5.kvx");
        const auto before = test::folderNames(p.folder.path());
        saveNetwork();
        EXPECT_EQ(p.host.shownAtWaits, std::vector<std::string>{"  File not saved   "});
        EXPECT_EQ(p.host.beeps, 1);
        EXPECT_EQ(fs::symlink_status(pipe).type(), fs::file_type::fifo);
        EXPECT_EQ(fs::is_symlink(p.folder.path() / "5.kvx"), throughLink);
        EXPECT_EQ(test::folderNames(p.folder.path()), before);
    }
}

} // namespace
} // namespace velmora
