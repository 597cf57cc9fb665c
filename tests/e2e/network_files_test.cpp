// Network files through the real main loop: the names typed numbers make, a
// save after a restart, a start point that follows f0 after a load, and a
// few hundred damaged files that must leave a program that answers keys and
// a chart that erases to the bare chart.

#include "network/arc_points.h"
#include "platform/screen.h"
#include "program/program.h"
#include "support/chart_screen.h"
#include "support/file_lines.h"
#include "support/program_run.h"
#include "support/time_limit.h"
#include "ui/screen_layout.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cmath>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace velmora {
namespace {

using test::eraseTheDesign;

using test::cellsOf;
using test::linesOf;
using test::runHeadless;
using test::ScratchFolder;

// Past the help page, Z0 = 50 and f0 = 100: the chart screen.
const std::string toChart = " 50{Enter}100{Enter}";

test::RunResult run(const std::string& script) {
    return runHeadless(script, {"--idle-polls", "20"});
}

std::string shown(const test::RunResult& r, int row, int column, int width) {
    return cellsOf(r.screen.at(static_cast<size_t>(row - 1)), column, width);
}

TEST(NetworkFilesEndToEnd, TypedNumbersNameTheFilesInTheDataFolder) {
    struct Case {
        const char* dataPath;
        const char* keys;
        std::vector<const char*> files;
    };
    const std::vector<Case> cases{
        {"", "{Ctrl-S}5{Enter}{Ctrl-S}005{Enter}", {"5.kvx", "005.kvx"}},
        {"nets/", "{Ctrl-S}12{Enter}", {"nets/12.kvx"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        ScratchFolder folder;
        std::filesystem::create_directory("nets");
        folder.write("kvx.cfg", std::string("299.792,20,") + c.dataPath + ",e,32,32\r\n");
        const auto r = run(toChart + "{F9}" + c.keys);
        EXPECT_EQ(r.trace.back(), "exit script-end");
        for (const char* file : c.files) {
            const auto lines = linesOf(folder.read(file));
            ASSERT_EQ(lines.size(), 127u) << file;
            EXPECT_EQ(lines[0], "R.Velmora");
            EXPECT_EQ(lines[1], " 100 ");
            EXPECT_EQ(lines[18], " 1 "); // a start point
        }
        // The prompt area is back as it was: the start point F9 showed.
        EXPECT_EQ(shown(r, 22, 60, 20), "|r|= +0.000000E+00  ");
    }
}

TEST(NetworkFilesEndToEnd, ASaveAfterARestartKeepsTheOldRowsAndALoadKeepsThemToo) {
    ScratchFolder folder;
    folder.write("kvx.cfg", test::englishConfiguration);
    const auto saved =
        run(toChart + "{F9}{F8}L0.05{Enter}S{F8}C22{Enter}P" + "rY" + toChart + "{Ctrl-S}5{Enter}");
    const auto lines = linesOf(folder.read("5.kvx"));
    ASSERT_EQ(lines.size(), 127u);
    EXPECT_EQ(lines[3], " 0 ");                           // no elements
    EXPECT_EQ(lines[18], " 0 ");                          // no start point
    EXPECT_EQ(lines[61 + 6 * 1], " 76 ");                 // row 1: L
    EXPECT_EQ(lines[61 + 6 * 1 + 1], " .05 ");            // its value
    EXPECT_EQ(lines[61 + 6 * 2 + 2], " 80 ");             // row 2: P
    EXPECT_EQ(shown(saved, 13, 60, 13), "             "); // the list is empty

    const auto loaded = run(toChart + "{Ctrl-R}5{Enter}");
    EXPECT_EQ(g.network.elementCount, 0);
    EXPECT_EQ(g.network.elementTable[1][field::kindCode], 'L');
    EXPECT_EQ(g.network.elementTable[2][field::value], 22);
    EXPECT_EQ(g.network.nodeTable[0][node::drawn], 0);
    EXPECT_EQ(shown(loaded, 1, 60, 16), "     50.0000 Ohm");
    EXPECT_EQ(shown(loaded, 2, 60, 16), "    100.0000 MHz");
    EXPECT_EQ(shown(loaded, 13, 60, 13), "             ");
    EXPECT_EQ(test::pixelsOfColour(12), 0); // no start mark
    // Every text of the right-hand column in the normal colour 15, none in
    // the 7 that the mode switch of the fresh screen leaves.
    int grey = 0;
    for (int y = 0; y < screenHeight; ++y)
        for (int x = 472; x < screenWidth; ++x) grey += screenPixel(x, y) == 7 ? 1 : 0;
    EXPECT_EQ(grey, 0);
}

TEST(NetworkFilesEndToEnd, AStartPointOfRWithASeriesCFollowsF0AfterALoad) {
    ScratchFolder folder;
    folder.write("kvx.cfg", test::englishConfiguration);
    const std::string design = toChart + "II50{Enter}C100{Enter}{F8}L0.05{Enter}S";
    run(design + "{Ctrl-S}3{Enter}");
    const double startRe = g.network.nodeTable[0][node::gammaRe];
    const double startIm = g.network.nodeTable[0][node::gammaIm];
    run(design + "{F5}20{Enter}");
    const double movedRe = g.network.nodeTable[0][node::gammaRe];
    const double movedIm = g.network.nodeTable[0][node::gammaIm];
    ASSERT_GT(std::fabs(movedIm - startIm), 0.01);

    const auto loaded = run(" 75{Enter}10{Enter}{Ctrl-R}3{Enter}");
    EXPECT_NEAR(g.network.nodeTable[0][node::gammaRe], startRe, 1e-6);
    EXPECT_NEAR(g.network.nodeTable[0][node::gammaIm], startIm, 1e-6);
    EXPECT_EQ(shown(loaded, 22, 60, 16), "  R= +5.0000E+01");
    EXPECT_EQ(shown(loaded, 23, 60, 16), "  C= +1.0000E+02");
    EXPECT_EQ(shown(loaded, 13, 60, 13), "L +5.00E-02 S");
    run(" 75{Enter}10{Enter}{Ctrl-R}3{Enter}{F5}20{Enter}");
    EXPECT_NEAR(g.network.nodeTable[0][node::gammaRe], movedRe, 1e-6);
    EXPECT_NEAR(g.network.nodeTable[0][node::gammaIm], movedIm, 1e-6);
}

// --- damaged files ------------------------------------------------------------------

bool isWhole(double v, double lo, double hi) {
    return v >= lo && v <= hi && v == std::floor(v);
}

// Nothing the loaded state holds can index outside a table or pick a
// transform by a code that is no character.
void expectUsableState() {
    const NetworkState& n = g.network;
    EXPECT_TRUE(isWhole(n.elementCount, 0, 8)) << n.elementCount;
    EXPECT_TRUE(isWhole(g.chart.start.startMode, 0, 5)) << g.chart.start.startMode;
    EXPECT_TRUE(isWhole(n.selectedElement, 1, 9)) << n.selectedElement;
    for (size_t k = 0; k < nodeRows; ++k)
        EXPECT_TRUE(n.nodeTable[k][node::drawn] == 0 || n.nodeTable[k][node::drawn] == 1) << k;
    for (size_t k = 1; k <= static_cast<size_t>(n.elementCount); ++k)
        for (const int f : {field::kindCode, field::connectionCode}) {
            const double code = n.elementTable[k][static_cast<size_t>(f)];
            EXPECT_TRUE(code >= 0 && code < 128) << "row " << k << " code " << code;
        }
}

// A saved network mutated a few times, from a fixed seed.
struct Mutator {
    std::mt19937 chance{5170};
    std::string done; // what was done, for the message

    size_t pick(size_t n) { return static_cast<size_t>(chance() % n); }

    std::string hostileItem() {
        static const char* const items[] = {
            "0",   "-1", "9",   "8.5",    "1e308", "1e999", "-1e999", "nan", "",    "255",
            "200", "-3", "2.5", "1e-320", "1E300", "\"",    ",",      "  ",  "2",   "5",
            "84",  "83", "80",  "48",     "52",    "1",     "6",      "-.5", "1D5", "3,4"};
        if (pick(20) == 0) return std::string(9000 + pick(100), '7');
        return items[pick(std::size(items))];
    }

    std::string randomBytes() {
        std::string s(1 + pick(12), ' ');
        for (char& c : s) c = static_cast<char>(pick(256));
        return s;
    }

    std::string file(const std::string& base) {
        auto lines = linesOf(base);
        done.clear();
        const size_t mutations = 1 + pick(4);
        for (size_t i = 0; i < mutations && lines.size() > 1; ++i) {
            const size_t line = 1 + pick(lines.size() - 1); // the signature mostly stays
            switch (pick(5)) {
            case 0:
                lines[line] = hostileItem();
                done += "line " + std::to_string(line + 1) + " hostile; ";
                break;
            case 1:
                lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(line));
                done += "line " + std::to_string(line + 1) + " removed; ";
                break;
            case 2:
                lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(line), lines[line]);
                done += "line " + std::to_string(line + 1) + " doubled; ";
                break;
            case 3:
                lines[pick(lines.size())] = randomBytes();
                done += "random bytes; ";
                break;
            default:
                lines.resize(line);
                done += "cut after line " + std::to_string(line) + "; ";
                break;
            }
        }
        std::string text;
        for (const std::string& l : lines) text += l + "\r\n";
        if (pick(4) == 0) {
            text.resize(pick(text.size() + 1));
            done += "cut at byte " + std::to_string(text.size()) + "; ";
        }
        return text;
    }
};

TEST(NetworkFilesEndToEnd, DamagedFilesLeaveAProgramThatAnswersAndAChartThatErases) {
    ScratchFolder folder;
    folder.write("kvx.cfg", test::englishConfiguration);
    run(toChart);
    eraseTheDesign();
    const auto bare = test::chartArea();

    // Every kind and connection, a start point that depends on f0.
    run(toChart + "II50{Enter}C100{Enter}" + "{F8}Z20{Enter}10{Enter}S{F8}L0.05{Enter}P" +
        "{F8}C15{Enter}S{F8}T0.3{Enter}75{Enter}0.66{Enter}0.1{Enter}0" +
        "{F8}T0.2{Enter}60{Enter}0.8{Enter}0{Enter}3" +
        "{F8}T0.1{Enter}50{Enter}1{Enter}0{Enter}4{F8}C47{Enter}P{F8}L0.1{Enter}S" +
        "{Ctrl-S}1{Enter}");
    const std::string base = folder.read("1.kvx");
    ASSERT_EQ(linesOf(base).size(), 127u);

    Mutator mutate;
    for (int i = 0; i < 300; ++i) {
        folder.write("7.kvx", mutate.file(base));
        SCOPED_TRACE("file " + std::to_string(i) + ": " + mutate.done);
        // f0 is asked again when the file makes it 0; elsewhere the answer
        // is no key of the main loop.
        const auto r = run(toChart + "{Ctrl-R}7{Enter}10{Enter}{Right}");
        ASSERT_EQ(r.status, 0);
        ASSERT_EQ(r.trace.back(), "exit script-end");
        EXPECT_EQ(g.chart.cursorX, 235); // the arrow key was answered
        expectUsableState();
        eraseTheDesign();
        ASSERT_EQ(test::chartArea(), bare);
    }
}

// A network file named on the command line stands for Z0 and f0 and is
// loaded as ctrl-R loads it: the same screen, pixel for pixel. A measured
// link in it is followed in the data path, as ctrl-R does.
TEST(NetworkFilesEndToEnd, AFileByNameOpensAsCtrlRLoadsIt) {
    ScratchFolder folder;
    folder.write("kvx.cfg", "299.792,20,nets/,e,32,32\r\n");
    std::filesystem::create_directory("nets");
    const std::string design = "II100{Enter}X-30{Enter}{F8}C15.92{Enter}P{F8}L0.07958{Enter}S";
    ASSERT_EQ(run(toChart + design + "{Ctrl-S}7{Enter}").status, 0);
    std::filesystem::rename("nets/7.kvx", "antenna.kvx");

    const auto byName = [] {
        auto r =
            runHeadless(" ", {"--idle-polls", "20", "--screenshot", "by-name.png", "antenna.kvx"});
        return r;
    }();
    std::filesystem::copy_file("antenna.kvx", "nets/3.kvx");
    const auto byKey = runHeadless(" 75{Enter}433{Enter}{Ctrl-R}3{Enter}",
                                   {"--idle-polls", "20", "--screenshot", "by-key.png"});
    EXPECT_EQ(byName.status, 0);
    EXPECT_EQ(byName.screen, byKey.screen);
    EXPECT_EQ(folder.read("by-name.png"), folder.read("by-key.png"));
    EXPECT_EQ(shown(byName, 1, 60, 20), "     50.0000 Ohm    ");
}

std::string lastTitle(const test::RunResult& r) {
    for (auto line = r.trace.rbegin(); line != r.trace.rend(); ++line)
        if (line->starts_with("title ")) return line->substr(6);
    return {};
}

// Every file ctrl-R cannot load is refused with a beep and its reason, on the
// standard error stream and in the title; the screen is as it was, after
// "File not found" for a file that cannot be opened and without a message
// for one that is no network file. The title stands until the next
// evaluation.
TEST(NetworkFilesEndToEnd, CtrlRRefusesAFileWithABeepAndItsReason) {
    struct Case {
        const char* what;
        std::function<void(const ScratchFolder&)> make; // makes 5.kvx
        const char* reason;
        bool fileNotFound; // the message stands for its three seconds
    };
    const auto text = [](std::string bytes) {
        return [bytes](const ScratchFolder& f) { f.write("5.kvx", bytes); };
    };
    const std::vector<Case> cases{
        {"missing", [](const ScratchFolder&) {}, "5.kvx: no such file", true},
        {"a folder", [](const ScratchFolder&) { std::filesystem::create_directory("5.kvx"); },
         "5.kvx: not a regular file", true},
        {"a text", text("hello\n"), "5.kvx: not a network file", false},
        {"a link to a text",
         [](const ScratchFolder& f) {
             f.write("hello.txt", "hello\n");
             std::filesystem::create_symlink("hello.txt", "5.kvx");
         },
         "5.kvx: not a network file", false},
        {"empty", text(""), "5.kvx: not a network file", false},
        {"cut inside the signature", text("R.Velm"), "5.kvx: not a network file", false},
        {"random bytes", text(std::string("\xd7\x00\x9c\r\n\xff", 6)), "5.kvx: not a network file",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScratchFolder folder;
        folder.write("kvx.cfg", test::englishConfiguration);
        const auto before = run(toChart + "{Right}");
        c.make(folder);
        testing::internal::CaptureStderr();
        const auto refused = run(toChart + "{Ctrl-R}5{Enter}{Right}");
        EXPECT_EQ(testing::internal::GetCapturedStderr(),
                  std::string("velmora: ") + c.reason + "\n");
        EXPECT_EQ(refused.screen, before.screen);
        std::vector<std::string> expected(before.trace.begin(), before.trace.end() - 1);
        expected.emplace_back("beep");
        expected.push_back(std::string("title VELMORA - ") + c.reason);
        if (c.fileNotFound) expected.emplace_back("wait 3");
        expected.emplace_back("exit script-end");
        EXPECT_EQ(refused.trace, expected);
        // F9 starts at the cursor: the evaluation puts the end point there.
        const auto evaluated = run(toChart + "{Ctrl-R}5{Enter}{Right}{F9}");
        EXPECT_TRUE(lastTitle(evaluated).starts_with("VELMORA - end R ")) << lastTitle(evaluated);
    }
}

TEST(NetworkFilesEndToEnd, AFileByNameThatCannotBeLoadedExitsTwoAtOnce) {
    ScratchFolder folder;
    folder.write("kvx.cfg", test::englishConfiguration);
    folder.write("foreign.kvx", "R.Velmorb\r\n");
    std::filesystem::create_directory("folder.kvx");
    ASSERT_EQ(::mkfifo("pipe.kvx", 0600), 0);
    const test::TimeLimit limit;
    struct Case {
        const char* file;
        const char* message;
    };
    const Case cases[] = {
        {"missing.kvx", "velmora: missing.kvx: no such file"},
        {"foreign.kvx", "velmora: foreign.kvx: not a network file: its first line is not "
                        "R.Velmora"},
        {"folder.kvx", "velmora: folder.kvx: not a regular file"},
        {"pipe.kvx", "velmora: pipe.kvx: not a regular file"},
    };
    for (const Case& c : cases) {
        testing::internal::CaptureStderr();
        const auto r = runHeadless(" ", {c.file});
        const std::string message = testing::internal::GetCapturedStderr();
        EXPECT_EQ(r.status, 2) << c.file;
        EXPECT_NE(message.find(c.message), std::string::npos) << message;
        EXPECT_TRUE(r.screen.empty()) << c.file; // no screen was shown
    }
}

} // namespace
} // namespace velmora
