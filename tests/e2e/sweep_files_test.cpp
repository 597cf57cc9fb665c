// The report line and the Touchstone file of sweeps held in memory and of
// sweeps longer than that (which go through the scratch file): upwards,
// downwards, through a repeated frequency, both ways after an f0 of 0, and
// stopped by ESC, each against what the README defines them to be, worked
// out here from the report's own list of steps; and a report or a Touchstone
// file that cannot take what it is given, which keeps what it held.

#include "output/touchstone_reader.h"
#include "program/program.h"
#include "support/program_run.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sys/resource.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <csignal>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace velmora {
namespace {

using nlohmann::json;

// Past the help page, Z0 = 50, f0 = 100, the start point at the chart
// centre and a series L of 0.05 uH: SWR <= 2 up to 112.5 MHz.
const std::string seriesL = " 50{Enter}100{Enter}{F9}{F8}L0.05{Enter}S!";

struct Step {
    double fMHz;
    double re, im; // NaN for null
};

double numberOrNan(const json& v) {
    return v.is_null() ? std::nan("") : v.get<double>();
}

std::vector<Step> stepsOf(const json& line) {
    std::vector<Step> steps;
    for (const json& s : line["steps"])
        steps.push_back(
            {s["fMHz"].get<double>(), numberOrNan(s["gammaRe"]), numberOrNan(s["gammaIm"])});
    return steps;
}

// Increasing frequency, each frequency once with the last step run there.
std::vector<Step> lastAtEachFrequency(std::vector<Step> steps) {
    std::stable_sort(steps.begin(), steps.end(),
                     [](const Step& a, const Step& b) { return a.fMHz < b.fMHz; });
    std::vector<Step> once;
    for (const Step& s : steps) {
        if (!once.empty() && once.back().fMHz == s.fMHz)
            once.back() = s;
        else
            once.push_back(s);
    }
    return once;
}

using Names = std::vector<std::string>;

Names entries(const test::ScratchFolder& folder) {
    return test::folderNames(folder.path());
}

bool withinSwr2(const Step& s) {
    const double magnitude = std::hypot(s.re, s.im);
    return magnitude < 1 && (1 + magnitude) / (1 - magnitude) <= 2;
}

// The band as the README has it, found by looking at every frequency.
json expectedBand(const std::vector<Step>& steps, double f0MHz) {
    const std::vector<Step> once = lastAtEachFrequency(steps);
    if (once.empty()) return nullptr;
    size_t centre = 0;
    for (size_t i = 0; i < once.size(); ++i)
        if (std::abs(once[i].fMHz - f0MHz) < std::abs(once[centre].fMHz - f0MHz)) centre = i;
    if (!withinSwr2(once[centre])) return nullptr;
    size_t low = centre;
    size_t high = centre;
    while (low > 0 && withinSwr2(once[low - 1])) --low;
    while (high + 1 < once.size() && withinSwr2(once[high + 1])) ++high;
    return json{
        {"lowMHz", once[low].fMHz}, {"highMHz", once[high].fMHz}, {"steps", high - low + 1}};
}

// The numbers as the standard library writes them, independently of the
// program's own conversion: the shortest text that reads back.
std::string libraryText(double v) {
    char text[64];
    return {text, std::to_chars(text, text + sizeof text, v).ptr};
}

std::string numberOrNullText(const json& v) {
    return v.is_null() ? "null" : libraryText(v.get<double>());
}

// The list of steps that ends the report line, its numbers as parsed from
// the line and written again.
std::string expectedStepList(const json& line) {
    std::string text = "\"steps\":[";
    bool first = true;
    for (const json& s : line["steps"]) {
        if (!first) text += ',';
        first = false;
        text += "{\"fMHz\":" + numberOrNullText(s["fMHz"]) +
                ",\"gammaRe\":" + numberOrNullText(s["gammaRe"]) +
                ",\"gammaIm\":" + numberOrNullText(s["gammaIm"]) +
                ",\"swr\":" + numberOrNullText(s["swr"]) + "}";
    }
    return text + "]}";
}

// The whole Touchstone file of the points, Z0 = 50 ohm.
std::string expectedTouchstoneText(const std::vector<Step>& points) {
    std::string text = "! VELMORA frequency sweep: the network's end point, referenced to Z0\r\n"
                       "# MHz S RI R 50\r\n";
    for (const Step& p : points)
        text += libraryText(p.fMHz) + ' ' + libraryText(p.re) + ' ' + libraryText(p.im) + "\r\n";
    return text;
}

// Empty when `text` ends with `expected`; else where they part, with a few
// characters of each from there.
std::string differenceAtEnd(const std::string& text, const std::string& expected) {
    if (text.size() < expected.size()) return "shorter than expected";
    const std::string end = text.substr(text.size() - expected.size());
    const auto [at, unused] = std::mismatch(end.begin(), end.end(), expected.begin());
    if (at == end.end()) return "";
    const auto offset = static_cast<size_t>(at - end.begin());
    return "at " + std::to_string(offset) + ": '" + end.substr(offset, 40) + "' instead of '" +
           expected.substr(offset, 40) + "'";
}

TEST(SweepFiles, LongSweepsInEveryOrderGiveTheReportAndTheTouchstoneFileTheyDefine) {
    struct Case {
        const char* name;
        std::string keys; // after "!"
        const char* ending;
    };
    const Case cases[] = {
        {"upwards", "50{Enter}250{Enter}0.02{Enter}", "done"},
        {"downwards", "250{Enter}50{Enter}-0.02{Enter}", "done"},
        // Down to 0, where 1 is answered, the frequency just swept; at the
        // next 0 the sweep goes on from -0.5.
        {"downwards through a repeated frequency",
         "5000{Enter}-5000{Enter}-1{Enter}{Idle 5010}1{Enter}{Idle 10}-0.5{Enter}", "done"},
        // Up to 0, back to -2000 and up again; at the next 0, on from 1.
        {"both ways", "-5000{Enter}5000{Enter}1{Enter}{Idle 5010}-2000{Enter}{Idle 2010}1{Enter}",
         "done"},
        {"one frequency until ESC", "70{Enter}200{Enter}0{Enter}{Idle 6000}{Esc}", "escape"},
        // 66 667 steps, more than memory holds: read back from the scratch
        // file forwards and backwards.
        {"upwards past the memory", "50{Enter}250{Enter}0.003{Enter}", "done"},
        {"downwards past the memory", "250{Enter}50{Enter}-0.003{Enter}", "done"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::ScratchFolder folder;
        folder.write("kvx.cfg", test::englishConfiguration);
        const auto run = test::runHeadless(
            seriesL + c.keys, {"--report", "runs.jsonl", "--sweep-touchstone", "last.s1p"});
        ASSERT_EQ(run.status, 0);
        const std::vector<std::string> report = test::readLines(folder.path() / "runs.jsonl");
        ASSERT_EQ(report.size(), 1u);
        const json line = json::parse(report[0]);
        EXPECT_EQ(line["ending"], c.ending);
        const std::vector<Step> steps = stepsOf(line);
        ASSERT_GT(steps.size(), 6000u);
        EXPECT_EQ(line["stepsRun"], steps.size());
        EXPECT_EQ(line["stepsRecorded"], steps.size());
        EXPECT_EQ(line["swr2Band"], expectedBand(steps, 100));

        const TouchstoneReading file = readTouchstoneFile((folder.path() / "last.s1p").string());
        ASSERT_TRUE(file.ok) << file.errorText;
        // The file holds no negative frequency.
        std::vector<Step> points = lastAtEachFrequency(steps);
        std::erase_if(points, [](const Step& s) { return s.fMHz < 0; });
        ASSERT_EQ(file.load.points.size(), points.size());
        for (size_t i = 0; i < points.size(); ++i) {
            ASSERT_EQ(file.load.points[i].fMHz, points[i].fMHz) << i;
            ASSERT_EQ(file.load.points[i].s.re, points[i].re) << i;
            ASSERT_EQ(file.load.points[i].s.im, points[i].im) << i;
        }
        // Byte for byte, every number in its shortest text.
        EXPECT_EQ(differenceAtEnd(report[0], expectedStepList(line)), "");
        const std::string touchstone = folder.read("last.s1p");
        const std::string expected = expectedTouchstoneText(points);
        EXPECT_EQ(touchstone.size(), expected.size());
        EXPECT_EQ(differenceAtEnd(touchstone, expected), "");
        EXPECT_EQ(entries(folder),
                  (Names{"kvx.cfg", "last.s1p", "run-screen.txt", "run-trace.txt", "runs.jsonl"}));
    }
}

// Files may grow to `bytes` and no further while the object lives: a write
// beyond fails as on a full disk (the signal that would end the program is
// ignored meanwhile).
class FileSizeLimit {
  public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &before_);
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{bytes, before_.rlim_max};
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &before_);
        std::signal(SIGXFSZ, previousHandler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

  private:
    rlimit before_{};
    void (*previousHandler_)(int) = SIG_DFL;
};

// 10 001 steps, kept in memory: a report line of some 1.1 MB and a
// Touchstone file of some 600 kB, which fail part of the way where files may
// not grow past 400 kB. 66 667 steps, more than memory holds, go to a
// scratch file of 1.5 MB at a time: where files may not pass 100 kB, already
// the steps cannot all be kept. Either way the report keeps the lines it
// held, the old Touchstone file stays, nothing of the failed attempts is
// left in the folder, and the messages say why.
TEST(SweepFiles, FilesThatCannotTakeTheSweepKeepWhatTheyHeld) {
    struct Case {
        rlim_t limit;
        const char* sweep; // after "!"
        const char* touchstoneWhy;
    };
    for (const Case c :
         {Case{400000, "50{Enter}250{Enter}0.02{Enter}", "the file cannot be written"},
          Case{100000, "50{Enter}250{Enter}0.003{Enter}",
               "its steps could not be kept (File too large)"}}) {
        SCOPED_TRACE(c.limit);
        test::ScratchFolder folder;
        folder.write("kvx.cfg", test::englishConfiguration);
        folder.write("runs.jsonl", "{\"earlier\":true}\n");
        folder.write("last.s1p", "! an earlier sweep\r\n");
        testing::internal::CaptureStderr();
        test::RunResult run;
        {
            const FileSizeLimit limit(c.limit);
            run = test::runHeadless(seriesL + c.sweep,
                                    {"--report", "runs.jsonl", "--sweep-touchstone", "last.s1p"});
        }
        const std::string message = testing::internal::GetCapturedStderr();
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(folder.read("runs.jsonl"), "{\"earlier\":true}\n");
        EXPECT_EQ(folder.read("last.s1p"), "! an earlier sweep\r\n");
        EXPECT_NE(message.find("cannot append to report 'runs.jsonl': File too large"),
                  std::string::npos)
            << message;
        EXPECT_NE(message.find(std::string("sweep not written to 'last.s1p': ") + c.touchstoneWhy),
                  std::string::npos)
            << message;
        EXPECT_EQ(entries(folder),
                  (Names{"kvx.cfg", "last.s1p", "run-screen.txt", "run-trace.txt", "runs.jsonl"}));
        EXPECT_EQ(run.screen.size(), 25u); // the program went on to its end
    }
}

// The report line and the Touchstone file come from one pass over the steps:
// a report that takes nothing (a full device) fails with its message, and
// the Touchstone file is the same as beside a report that takes the line.
TEST(SweepFiles, AFailingReportLeavesTheTouchstoneFileWhole) {
    test::ScratchFolder folder;
    folder.write("kvx.cfg", test::englishConfiguration);
    const std::string sweep = seriesL + "50{Enter}250{Enter}0.02{Enter}";
    ASSERT_EQ(test::runHeadless(sweep, {"--report", "runs.jsonl", "--sweep-touchstone", "last.s1p"})
                  .status,
              0);
    const std::string beside = folder.read("last.s1p");
    ASSERT_GT(beside.size(), 500000u);
    std::filesystem::remove(folder.path() / "last.s1p");

    testing::internal::CaptureStderr();
    const auto run =
        test::runHeadless(sweep, {"--report", "/dev/full", "--sweep-touchstone", "last.s1p"});
    const std::string message = testing::internal::GetCapturedStderr();
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(message.find("cannot append to report '/dev/full': No space left on device"),
              std::string::npos)
        << message;
    EXPECT_EQ(message.find("sweep not written"), std::string::npos) << message;
    EXPECT_TRUE(folder.read("last.s1p") == beside);
}

} // namespace
} // namespace velmora
