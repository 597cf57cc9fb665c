// kvx.cfg: defaults, range rules, early ends and damaged files.

#include "program/program.h"
#include "shell/configuration.h"
#include "support/scripted.h"
#include "support/time_limit.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <limits>
#include <string>

namespace velmora {
namespace {

struct Configured {
    double lightSpeed;
    double pointsPerArc;
    std::string dataPath;
    std::string language;
    int rateRun;
    int rateExit;
};

// The configuration read from kvx.cfg in the current folder by a fresh program.
Configured readHere() {
    test::ScriptedProgram program;
    readConfiguration();
    applyConfigurationRanges();
    const ShellState& s = g.shell;
    return {g.network.lightSpeed, g.chart.cfgPointsPerArc,
            g.output.dataPath,    g.ui.language,
            s.kbdRateRun,         s.kbdRateExit};
}

Configured readFrom(const std::string* fileText) {
    test::ScratchFolder folder;
    if (fileText) folder.write("kvx.cfg", *fileText);
    return readHere();
}

void expectConfigured(const Configured& got, const Configured& want, const std::string& what) {
    EXPECT_DOUBLE_EQ(got.lightSpeed, want.lightSpeed) << what;
    EXPECT_DOUBLE_EQ(got.pointsPerArc, want.pointsPerArc) << what;
    EXPECT_EQ(got.dataPath, want.dataPath) << what;
    EXPECT_EQ(got.language, want.language) << what;
    EXPECT_EQ(got.rateRun, want.rateRun) << what;
    EXPECT_EQ(got.rateExit, want.rateExit) << what;
}

TEST(Configuration, MissingFileGivesAllDefaults) {
    expectConfigured(readFrom(nullptr), {299.792, 20, "", "", 32, 32}, "no file");
}

TEST(Configuration, ItemsAndRangeRules) {
    struct Case {
        std::string file;
        Configured want;
    };
    const Case cases[] = {
        {"300,20,C:\\NETS\\,e,5,7\r\n", {300, 20, "C:\\NETS\\", "e", 5, 7}},
        {"300\n20\nnets/\ni\n5\n7\n", {300, 20, "nets/", "i", 5, 7}},
        {"0,0,,e,-4,33", {299.792, 1, "", "e", 0, 32}},
        {"-3,500,,E,31.5,30.5", {-3, 100, "", "E", 32, 30}},
        {"299.792,2.5,,x,32,32", {299.792, 2.5, "", "x", 32, 32}},
        {"299.792 20,,e", {299.792, 20, "", "e", 32, 32}},   // a blank ends a number item
        {"1,7,C:\\NETS,e", {1, 7, "C:\\NETS", "e", 32, 32}}, // only four items
        {"1,7", {1, 7, "", "", 32, 32}},                     // ends early
        {"", {299.792, 20, "", "", 32, 32}},
        // Beyond the range of a double a number reads as the largest one.
        {"1e999,-1e999,,e,1e300,-1e300", {std::numeric_limits<double>::max(), 1, "", "e", 32, 0}},
        {"abc,def,,e,ghi,jkl", {299.792, 1, "", "e", 0, 0}},
        // An item that does not end within its bound: reading stops there.
        {"300,7," + std::string(9000, 'x') + ",e,5,7", {300, 7, "", "", 32, 32}},
    };
    for (const Case& c : cases) expectConfigured(readFrom(&c.file), c.want, c.file);
}

using test::TimeLimit;

// Start-up would hang, or run out of memory, on a file whose first item
// never ends; such a file counts as damaged and every default applies.
TEST(Configuration, EndlessOrHugeFileWithoutSeparatorGivesTheDefaults) {
    const TimeLimit limit;
    const Configured defaults{299.792, 20, "", "", 32, 32};
    {
        test::ScratchFolder folder;
        std::filesystem::create_symlink("/dev/zero", folder.path() / "kvx.cfg");
        expectConfigured(readHere(), defaults, "a link to an endless device");
    }
    {
        // Opening it must not wait for a writer: it counts as missing.
        test::ScratchFolder folder;
        ASSERT_EQ(mkfifo("kvx.cfg", 0600), 0);
        expectConfigured(readHere(), defaults, "a named pipe");
    }
    {
        test::ScratchFolder folder;
        folder.write("kvx.cfg", "");
        std::filesystem::resize_file(folder.path() / "kvx.cfg", uintmax_t{8} << 30); // zeros
        expectConfigured(readHere(), defaults, "8 GiB without a separator");
    }
}

TEST(Configuration, BinaryJunkGivesUsableValues) {
    std::string junk;
    for (int i = 0; i < 5000; ++i) junk += static_cast<char>((i * 7919 + 13) % 256);
    const Configured got = readFrom(&junk);
    EXPECT_GE(got.pointsPerArc, 1);
    EXPECT_LE(got.pointsPerArc, 100);
    EXPECT_NE(got.lightSpeed, 0);
    EXPECT_GE(got.rateRun, 0);
    EXPECT_LE(got.rateRun, 32);
    EXPECT_GE(got.rateExit, 0);
    EXPECT_LE(got.rateExit, 32);
}

} // namespace
} // namespace velmora
