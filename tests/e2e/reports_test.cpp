// --report and --sweep-touchstone through the whole program: the JSON lines
// appended after every finished run, the last sweep as a Touchstone file our
// own reader takes back, paths refused at start-up, and a report that cannot
// be written later costing nothing but a message.

#include "output/touchstone_reader.h"
#include "program/program.h"
#include "support/program_run.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace velmora {
namespace {

using nlohmann::json;

// Past the help page, Z0 = 50, f0 = 100, the start point at the chart
// centre, a series L of 0.05 uH; then a sweep from 50 to 200 MHz, a Monte
// Carlo run of 20 trials within 10 % and a sweep stopped by ESC. The idle
// polls let each run end before the next keys come.
const std::string threeRuns = " 50{Enter}100{Enter}{F9}{F8}L0.05{Enter}S"
                              "!50{Enter}200{Enter}10{Enter}{Idle 20}"
                              "{F10}0{Enter}0{Enter}10{Enter}0{Enter}0{Enter}20{Enter}{Idle 25}"
                              "!1{Enter}1000{Enter}1{Enter}{Idle 3}{Esc}";

using Keys = std::vector<std::string>;

// The object's keys, in any order, are exactly these.
void expectKeys(const json& object, Keys expected) {
    Keys keys;
    for (const auto& item : object.items()) keys.push_back(item.key());
    std::sort(keys.begin(), keys.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(keys, expected);
}

test::RunResult runInFolder(const test::ScratchFolder& folder, const std::string& script,
                            const std::vector<std::string>& extra) {
    folder.write("kvx.cfg", test::englishConfiguration);
    return test::runHeadless(script, extra);
}

TEST(Reports, EveryFinishedRunAppendsOneLineAndTheLastSweepIsATouchstoneFile) {
    test::ScratchFolder folder;
    folder.write("runs.jsonl", "{\"earlier\":true}\n");
    const auto run = runInFolder(folder, threeRuns,
                                 {"--report", "runs.jsonl", "--sweep-touchstone", "last.s1p"});
    ASSERT_EQ(run.status, 0);
    for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
        EXPECT_EQ(entry.path().filename().string().find(".velmora-probe"), std::string::npos);

    const std::vector<std::string> report = test::readLines(folder.path() / "runs.jsonl");
    ASSERT_EQ(report.size(), 4u);
    EXPECT_EQ(report[0], "{\"earlier\":true}"); // appended, not replaced
    const json sweep = json::parse(report[1]);
    const json monteCarlo = json::parse(report[2]);
    const json stopped = json::parse(report[3]);

    expectKeys(sweep, {"kind", "inputs", "ending", "stepsRun", "stepsRecorded", "marksRecorded",
                       "z0Ohm", "f0MHz", "swr2Band", "steps"});
    expectKeys(sweep["inputs"], {"startMHz", "stopMHz", "stepMHz"});
    expectKeys(sweep["steps"][0], {"fMHz", "gammaRe", "gammaIm", "swr"});
    expectKeys(sweep["swr2Band"], {"lowMHz", "highMHz", "steps"});
    EXPECT_EQ(sweep["inputs"]["stopMHz"], 200);
    EXPECT_EQ(sweep["ending"], "done");
    EXPECT_EQ(sweep["stepsRun"], 16);
    EXPECT_EQ(sweep["marksRecorded"], 16);
    EXPECT_EQ(sweep["swr2Band"]["highMHz"], 110); // SWR <= 2 up to 112.5 MHz

    expectKeys(monteCarlo, {"kind", "inputs", "ending", "stepsRun", "marksRecorded", "z0Ohm",
                            "f0MHz", "yield", "worstSwr", "bestSwr"});
    expectKeys(monteCarlo["inputs"],
               {"tolZ", "tolC", "tolL", "tolLineLength", "tolLineImpedance", "trialCount"});
    expectKeys(monteCarlo["yield"], {"swr1_5", "swr2", "swr3"});
    EXPECT_EQ(monteCarlo["inputs"]["tolL"], 0.1);
    EXPECT_EQ(monteCarlo["stepsRun"], 20);
    // At 100 MHz the SWR is about 1.9, within 10 % of L it stays below 3.
    EXPECT_EQ(monteCarlo["yield"]["swr3"], 1);

    EXPECT_EQ(stopped["ending"], "escape");
    const json& steps = stopped["steps"];
    ASSERT_GE(steps.size(), 2u);
    EXPECT_LT(steps.size(), 10u);
    EXPECT_NE(g.analysis.lastRunSummary.find(" (ESC)"), std::string::npos);

    // The sweep stopped by ESC is the last one finished: its steps, exactly.
    const TouchstoneReading file = readTouchstoneFile((folder.path() / "last.s1p").string());
    ASSERT_TRUE(file.ok) << file.errorText;
    EXPECT_EQ(file.load.referenceOhm, 50);
    ASSERT_EQ(file.load.points.size(), steps.size());
    for (size_t i = 0; i < steps.size(); ++i) {
        EXPECT_EQ(file.load.points[i].fMHz, steps[i]["fMHz"].get<double>());
        EXPECT_EQ(file.load.points[i].s.re, steps[i]["gammaRe"].get<double>());
        EXPECT_EQ(file.load.points[i].s.im, steps[i]["gammaIm"].get<double>());
    }
}

TEST(Reports, PathsThatCannotBeWrittenAreRefusedAtStartUp) {
    struct Case {
        const char* option;
        std::string path;
        const char* why;
    };
    const Case cases[] = {
        {"--report", "missing/runs.jsonl", "the folder 'missing' does not exist"},
        {"--report", "folder", "it is a folder"},
        {"--sweep-touchstone", "missing/last.s1p", "the folder 'missing' does not exist"},
        {"--sweep-touchstone", "folder", "it is a folder"},
        // Renaming the sweep over a device or a named pipe would replace it,
        // also at the end of a link.
        {"--sweep-touchstone", "/dev/null", "it is not a plain file"},
        {"--sweep-touchstone", "to-pipe.s1p", "it is not a plain file"},
    };
    for (const Case& c : cases) {
        test::ScratchFolder folder;
        std::filesystem::create_directory(folder.path() / "folder");
        ASSERT_EQ(::mkfifo((folder.path() / "pipe.fifo").c_str(), 0600), 0);
        std::filesystem::create_symlink("pipe.fifo", folder.path() / "to-pipe.s1p");
        testing::internal::CaptureStderr();
        const auto run = runInFolder(folder, threeRuns, {c.option, c.path});
        const std::string message = testing::internal::GetCapturedStderr();
        EXPECT_EQ(run.status, 2) << c.path;
        EXPECT_NE(message.find("'" + c.path + "': " + c.why), std::string::npos) << message;
        EXPECT_TRUE(run.screen.empty()) << c.path; // the program never started
        EXPECT_FALSE(std::filesystem::exists(folder.path() / "missing"));
        EXPECT_TRUE(std::filesystem::is_empty(folder.path() / "folder"));
    }
}

// A link to a plain file is written through: the sweep goes into the file
// it leads to, and the link stays.
TEST(Reports, TheSweepGoesThroughALinkToAPlainFile) {
    test::ScratchFolder folder;
    runInFolder(folder, threeRuns, {"--sweep-touchstone", "plain.s1p"});
    std::filesystem::create_directory(folder.path() / "store");
    folder.write("store/kept.s1p", "! an earlier sweep\r\n");
    std::filesystem::create_symlink("store/kept.s1p", folder.path() / "linked.s1p");
    const auto run = runInFolder(folder, threeRuns, {"--sweep-touchstone", "linked.s1p"});
    EXPECT_EQ(run.status, 0);
    EXPECT_TRUE(std::filesystem::is_symlink(folder.path() / "linked.s1p"));
    EXPECT_EQ(folder.read("store/kept.s1p"), folder.read("plain.s1p"));
}

// A report on a full disk: the message, and the program, its screen and the
// sweep's file as without the report.
TEST(Reports, AReportThatCannotBeWrittenLaterCostsOnlyAMessage) {
    test::ScratchFolder folder;
    const auto plain = runInFolder(folder, threeRuns, {"--sweep-touchstone", "plain.s1p"});
    testing::internal::CaptureStderr();
    const auto full =
        runInFolder(folder, threeRuns, {"--report", "/dev/full", "--sweep-touchstone", "full.s1p"});
    const std::string message = testing::internal::GetCapturedStderr();
    EXPECT_EQ(full.status, 0);
    ASSERT_FALSE(full.trace.empty());
    EXPECT_EQ(full.trace.back(), "exit script-end");
    EXPECT_NE(message.find("cannot append to report '/dev/full'"), std::string::npos) << message;
    EXPECT_EQ(full.screen, plain.screen);
    EXPECT_EQ(folder.read("full.s1p"), folder.read("plain.s1p"));
}

} // namespace
} // namespace velmora
