// Start-up through to the chart screen in both languages, with and without
// a configuration file: the chart with diagram 1, the cursor at the centre
// and the readout of the centre.

#include "platform/screen.h"
#include "program/program.h"
#include "support/program_run.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace velmora {
namespace {

using test::runHeadless;
using test::ScratchFolder;

struct Language {
    const char* name;
    const char* configuration; // nullptr: no kvx.cfg, the language screen answers
    const char* languageKey;
    const char* header;
    const char* swrLabel;
};

const Language languages[] = {
    {"English configured", "299.792,20,,e,32,32\r\n", "", "Type Val Conn Key Sel", "SWR= "},
    {"English chosen", nullptr, "E", "Type Val Conn Key Sel", "SWR= "},
    {"Italian configured", "299.792,20,,I\n", "", "Tipo Val Conn Key Sel", "ROS= "},
    {"Italian chosen", nullptr, "i", "Tipo Val Conn Key Sel", "ROS= "},
};

std::string rowAt(const test::RunResult& run, int row, int column, size_t length) {
    return test::cellsOf(run.screen.at(static_cast<size_t>(row - 1)), column,
                         static_cast<int>(length));
}

TEST(ChartScreen, StartUpEndsOnTheChartWithTheReadoutOfTheCentre) {
    for (const Language& lang : languages) {
        ScratchFolder folder;
        if (lang.configuration) folder.write("kvx.cfg", lang.configuration);
        const auto run = runHeadless(std::string(lang.languageKey) + " 50{Enter}100{Enter}");
        ASSERT_EQ(run.screen.size(), 25u) << lang.name;
        EXPECT_EQ(run.trace.back(), "exit script-end") << lang.name;
        const std::pair<int, std::string> rows[] = {
            {3, " R = +5.0000E+01"},
            {4, " X = +0.0000E+00"},
            {5, "|z|= +5.0000E+01"},
            {6, " G = +2.0000E-02"},
            {7, " B = +0.0000E+00"},
            {8, "|r|= +0.0000E+00"},
            {9, "phi=   +0.00      "},
            {10, "  Q= +0.0000E+00"},
            {11, std::string(lang.swrLabel) + "+1.0000E+00"},
            {12, lang.header},
            {25, " q=quit r=new F4=help"},
        };
        for (const auto& [row, text] : rows)
            EXPECT_EQ(rowAt(run, row, 60, text.size()), text) << lang.name << ", row " << row;

        // Diagram 1 is on: the top of the unit circle in colour 1, and the
        // cursor (colour 15 by exclusive-or) on the real axis shows 14.
        EXPECT_EQ(screenPixel(235, 2), 1) << lang.name;
        EXPECT_EQ(screenPixel(235 + 232, 174), 1) << lang.name;
        EXPECT_EQ(screenPixel(235, 174), 14) << lang.name;
        EXPECT_EQ(screenPixel(235 + 116, 100), 0) << lang.name; // between the curves
        // The help page at start-up set colour 8, and the new screen kept it.
        EXPECT_EQ(g.platform.screen.palette[8], 31) << lang.name;
    }
}

// The whole English chart screen against its golden text dump. Run the test
// with VELMORA_UPDATE_GOLDEN=1 to write the file anew after a deliberate
// change of the screen, and review the difference before committing it.
TEST(ChartScreen, EnglishScreenMatchesItsGoldenTextDump) {
    ScratchFolder folder;
    folder.write("kvx.cfg", test::englishConfiguration);
    runHeadless(" 50{Enter}100{Enter}{Right*20}{Up*10}{Idle 1}");
    const std::string dump = folder.read("run-screen.txt");
    const std::string golden =
        std::string(VELMORA_TEST_SOURCE_DIR) + "/e2e/golden/chart_english.txt";
    if (std::getenv("VELMORA_UPDATE_GOLDEN")) {
        std::ofstream(golden, std::ios::binary) << dump;
        GTEST_SKIP() << "golden file written: " << golden;
    }
    std::ifstream in(golden, std::ios::binary);
    ASSERT_TRUE(in) << "missing " << golden;
    std::ostringstream want;
    want << in.rdbuf();
    EXPECT_EQ(dump, want.str());
}

} // namespace
} // namespace velmora
