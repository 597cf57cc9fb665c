// The sweep as a Touchstone file: read back by the reader as written, in
// increasing frequency, and written whole or not at all.

#include "output/touchstone_reader.h"
#include "output/touchstone_writer.h"
#include "support/scripted.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

namespace velmora {
namespace {

// Bare names of everything in the folder, so a leftover temporary file shows up too. The iterator
// promises no order, so compare the result only with lists of at most one name.
std::vector<std::string> folderEntries(const test::ScratchFolder& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
        names.push_back(entry.path().filename().string());
    return names;
}

TEST(TouchstoneWriter, TheReaderReadsBackWhatWasWritten) {
    test::ScratchFolder folder;
    // A downward sweep that met 100.1 MHz twice.
    const std::vector<SweepPoint> sweep = {
        {150, {0.1, -0.2}},
        {120.7, {1.0 / 3, -std::numbers::pi / 7}},
        {100.1, {2e-17, 0.999999999999}},
        {100.1, {-0.5, 1.0 / 7}},
    };
    ASSERT_TRUE(writeTouchstoneFile("sweep.s1p", sweep, 73.3).ok);

    const std::string text = folder.read("sweep.s1p");
    EXPECT_TRUE(text.starts_with("! VELMORA frequency sweep")) << text;
    // The reference is written in short form, 73.3, and the lines end in CR LF.
    EXPECT_NE(text.find("\r\n# MHz S RI R 73.3\r\n"), std::string::npos) << text;

    const TouchstoneReading r = readTouchstoneFile("sweep.s1p");
    ASSERT_TRUE(r.ok) << r.errorLine << ": " << r.errorText;
    EXPECT_EQ(r.load.referenceOhm, 73.3);
    // Turned into increasing order, with one point for 100.1 MHz: the later one, sweep[3], is kept
    // and sweep[2] dropped, since the reader refuses a repeated frequency.
    const std::vector<SweepPoint> expected = {sweep[3], sweep[1], sweep[0]};
    ASSERT_EQ(r.load.points.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        // Exact equality is meant: values such as 1/3 must be written with enough digits to give
        // back the same double.
        EXPECT_EQ(r.load.points[i].fMHz, expected[i].fMHz) << i;
        EXPECT_EQ(r.load.points[i].s.re, expected[i].gamma.re) << i;
        EXPECT_EQ(r.load.points[i].s.im, expected[i].gamma.im) << i;
    }
}

TEST(TouchstoneWriter, ReplacesTheTargetAndLeavesNothingElse) {
    test::ScratchFolder folder;
    folder.write("sweep.s1p", std::string(10000, 'x'));
    ASSERT_TRUE(writeTouchstoneFile("sweep.s1p", std::vector<SweepPoint>{{10, {0.5, 0}}}, 50).ok);
    // The old content is far longer than the new, so any tail left of it would show as an x.
    EXPECT_EQ(folder.read("sweep.s1p").find('x'), std::string::npos);
    EXPECT_EQ(folderEntries(folder), std::vector<std::string>{"sweep.s1p"});
}

TEST(TouchstoneWriter, AFailedWriteLeavesTheTargetAsItWas) {
    test::ScratchFolder folder;
    // A folder under the target's name cannot be replaced by a file, which makes the write fail.
    std::filesystem::create_directory(folder.path() / "taken.s1p");
    const std::vector<SweepPoint> one = {{10, {0.5, 0}}};
    EXPECT_FALSE(writeTouchstoneFile("taken.s1p", one, 50).ok);
    EXPECT_TRUE(std::filesystem::is_directory(folder.path() / "taken.s1p"));
    EXPECT_FALSE(writeTouchstoneFile("no/such/folder/sweep.s1p", one, 50).ok);
    // Neither failed write may leave a temporary file behind.
    EXPECT_EQ(folderEntries(folder), std::vector<std::string>{"taken.s1p"});
}

TEST(TouchstoneWriter, WritesNothingThatCouldNotBeReadBack) {
    test::ScratchFolder folder;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* what;
        std::vector<SweepPoint> points;
        double z0;
    };
    // Each entry breaks something the reader insists on: at least one data line, finite numbers,
    // or a positive reference.
    const std::vector<Case> cases = {
        {"no points", {}, 50},
        {"a value not a number", {{10, {0.5, 0}}, {20, {nan, 0}}}, 50},
        {"an infinite frequency", {{inf, {0.5, 0}}}, 50},
        {"Z0 of zero", {{10, {0.5, 0}}}, 0},
        {"Z0 negative", {{10, {0.5, 0}}}, -50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const TouchstoneWriting w = writeTouchstoneFile("sweep.s1p", c.points, c.z0);
        EXPECT_FALSE(w.ok);
        EXPECT_FALSE(w.errorText.empty());
        // The check runs after each case, so a leftover is blamed on the case that made it.
        EXPECT_TRUE(folderEntries(folder).empty());
    }
}

// Points handed over one by one: a falling frequency is refused like the
// other faults, and the file is left as it was.
TEST(TouchstoneWriter, PointsHandedOverOutOfOrderAreRefused) {
    test::ScratchFolder folder;
    folder.write("sweep.s1p", "! an earlier sweep\r\n");
    TouchstoneFileWriter writer("sweep.s1p", 50);
    // 10 and 20 are accepted and 15 falls back. Unlike writeTouchstoneFile, which takes a downward
    // sweep, the writer does not sort what it is given.
    for (const SweepPoint& p :
         std::vector<SweepPoint>{{10, {0.5, 0}}, {20, {0.4, 0}}, {15, {0, 0}}})
        writer.add(p);
    // add gives no result here; the fault is kept until finish reports it.
    const TouchstoneWriting w = writer.finish();
    EXPECT_FALSE(w.ok);
    EXPECT_EQ(w.errorText, "the sweep points are not in increasing frequency");
    // The target may be replaced only by a successful finish, so the earlier text must still be
    // there.
    EXPECT_EQ(folder.read("sweep.s1p"), "! an earlier sweep\r\n");
    EXPECT_EQ(folderEntries(folder), std::vector<std::string>{"sweep.s1p"});
}

} // namespace
} // namespace velmora
