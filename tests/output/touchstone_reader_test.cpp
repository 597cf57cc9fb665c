// The Touchstone reader: every unit, format and version that analysers write,
// and every kind of file it must refuse, each with the line of the fault.

#include "output/touchstone_reader.h"
#include "support/scripted.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace velmora {
namespace {

TouchstoneReading readText(const test::ScratchFolder& folder, const std::string& text) {
    folder.write("load.s1p", text);
    return readTouchstoneFile("load.s1p");
}

// --- files that are read --------------------------------------------------------

struct GoodFile {
    const char* what;
    std::string text;
    double referenceOhm;
    std::vector<MeasuredPoint> points;
};

const std::vector<GoodFile> goodFiles = {
    {"defaults GHz S MA R 50", "#\n0.1 0.5 90\n0.2 1 180\n", 50, {{100, {0, 0.5}}, {200, {-1, 0}}}},
    {"hertz, exponent frequency",
     "# Hz S RI R 50\n100000000 0.1 -0.2\n1.5E+08 0.3 0.4\n",
     50,
     {{100, {0.1, -0.2}}, {150, {0.3, 0.4}}}},
    {"kilohertz", "# kHz RI\n1500 0.1 0.2\n", 50, {{1.5, {0.1, 0.2}}}},
    {"megahertz", "# MHz RI\n10 0.1 0.2\n", 50, {{10, {0.1, 0.2}}}},
    {"gigahertz", "# GHz RI\n2.5 0.1 0.2\n", 50, {{2500, {0.1, 0.2}}}},
    {"decibel and angle",
     "# MHz S DB R 50\n10 -20 0\n20 0 -90\n",
     50,
     {{10, {0.1, 0}}, {20, {0, -1}}}},
    {"magnitude and angle",
     "# MHz MA\n10 0.5 -90\n20 2 180\n30 0.25 60\n",
     50,
     {{10, {0, -0.5}}, {20, {-2, 0}}, {30, {0.125, 0.21650635094610965}}}},
    {"comments, blanks, tabs, CR LF, any case and order, last line unended",
     "! Measured on the bench\r\n\r\n  ! indented\r\n# mhz ri s r 75.0 ! options\r\n"
     "\t10\t0.1 0.2 ! first\r\n\r\n20 0.3 0.4",
     75,
     {{10, {0.1, 0.2}}, {20, {0.3, 0.4}}}},
    {"later option lines change nothing",
     "# MHz RI\n10 0.1 0.2\n# GHz MA R 75\n20 0.3 0.4\n",
     50,
     {{10, {0.1, 0.2}}, {20, {0.3, 0.4}}}},
    {"integers, decimals and exponents",
     "# MHz RI\n1 1 0\n2.5 .5 -0.25\n3E1 +1.5e-1 -2.E-1\n",
     50,
     {{1, {1, 0}}, {2.5, {0.5, -0.25}}, {30, {0.15, -0.2}}}},
    {"version 2.0 with every one-port keyword",
     "! a version 2.0 file\n[Version] 2.0\n# GHz S RI R 50\n[Number of Ports] 1\n"
     "[Number of Frequencies] 2\n[Reference]\n75\n[Matrix Format] Full\n"
     "[Begin Information]\nfree text 1 2 3, even [Noise Data]\n[End Information]\n"
     "[Network Data]\n1 0.1 0.2 ! first\n2 0.3 0.4\n[End]\n3 not read\n",
     75,
     {{1000, {0.1, 0.2}}, {2000, {0.3, 0.4}}}},
    {"version 2.0: [Reference] on its line overrides R",
     "[version] 2.0\n# MHz S MA R 50\n[number of ports] 1\n[Reference] 25\n[Network Data]\n"
     "10 0.5 0\n",
     25,
     {{10, {0.5, 0}}}},
};

TEST(TouchstoneReader, ReadsEveryUnitFormatAndVersion) {
    test::ScratchFolder folder;
    for (const GoodFile& c : goodFiles) {
        SCOPED_TRACE(c.what);
        const TouchstoneReading r = readText(folder, c.text);
        ASSERT_TRUE(r.ok) << r.errorLine << ": " << r.errorText;
        EXPECT_EQ(r.load.referenceOhm, c.referenceOhm);
        ASSERT_EQ(r.load.points.size(), c.points.size());
        for (size_t i = 0; i < c.points.size(); ++i) {
            EXPECT_DOUBLE_EQ(r.load.points[i].fMHz, c.points[i].fMHz) << "point " << i;
            EXPECT_NEAR(r.load.points[i].s.re, c.points[i].s.re, 1e-12) << "point " << i;
            EXPECT_NEAR(r.load.points[i].s.im, c.points[i].s.im, 1e-12) << "point " << i;
        }
    }
}

// --- files that are refused -----------------------------------------------------

struct BadFile {
    const char* what;
    std::string text;
    long line;
    const char* message; // a part of the error text
};

const std::string v2Head = "[Version] 2.0\n# MHz RI\n[Number of Ports] 1\n"; // lines 1-3

const std::vector<BadFile> badFiles = {
    {"empty", "", 1, "no data"},
    {"comments and options only", "! nothing\n# MHz RI\n", 2, "no data"},
    {"two ports (2.0)", "[Version] 2.0\n# MHz RI\n[Number of Ports] 2\n", 3, "only one-port files"},
    {"two-port data line (1.1)", "# MHz RI\n1 1 0 2 0 3 0 4 0\n", 2, "9 values"},
    {"one value short", "# MHz RI\n1 0 0\n2 0.5\n", 3, "2 values"},
    {"frequencies falling", "# MHz RI\n1 0 0\n3 0 0\n2 0 0\n", 4, "not above"},
    {"a frequency repeated", "# MHz RI\n1 0 0\n1 0 0\n", 3, "not above"},
    {"a frequency that is not a number", "# MHz RI\n1 0 0\nfast 0 0\n", 3, "not a number"},
    {"Z parameters", "! z\n# MHz Z RI\n1 0 0\n", 2, "only S parameters"},
    {"an unknown option", "# MHz S XY\n", 1, "unknown option 'XY'"},
    {"R without a value", "# MHz RI R\n", 1, "not a positive number"},
    {"R of zero", "# MHz RI R 0\n", 1, "not a positive number"},
    {"R negative", "# MHz RI R -50\n", 1, "not a positive number"},
    {"data before the option line", "1 0 0\n# MHz RI\n", 1, "before the option line"},
    {"a keyword in a 1.1 file", "# MHz RI\n[Number of Ports] 1\n", 2, "without [Version]"},
    {"[Version] after the option line", "! c\n# MHz RI\n[Version] 2.0\n", 3, "first line"},
    {"version 3.0", "[Version] 3.0\n", 1, "cannot be read"},
    {"2.0 data before [Network Data]", v2Head + "1 0 0\n", 4, "before [Network Data]"},
    {"2.0 [Network Data] before the port count", "[Version] 2.0\n# MHz\n[Network Data]\n", 3,
     "before [Number of Ports]"},
    {"2.0 [Network Data] before the option line",
     "[Version] 2.0\n[Number of Ports] 1\n"
     "[Network Data]\n",
     3, "before the option line"},
    {"2.0 fewer data lines than announced",
     v2Head + "[Number of Frequencies] 3\n[Network Data]\n1 0 0\n2 0 0\n[End]\n", 8,
     "2 data lines"},
    {"2.0 more data lines than announced",
     v2Head + "[Number of Frequencies] 1\n[Network Data]\n1 0 0\n2 0 0\n", 7, "more data lines"},
    {"2.0 multi-port keyword", v2Head + "[Two-Port Data Order] 12_21\n", 4, "multi-port"},
    {"2.0 noise data", v2Head + "[Network Data]\n1 0 0\n[Noise Data]\n", 6, "multi-port"},
    {"2.0 unknown keyword", v2Head + "[Colour] red\n", 4, "unknown keyword [Colour]"},
    {"2.0 two references", v2Head + "[Reference] 50 50\n", 4, "more than one reference"},
    {"2.0 [Reference] followed by a keyword", v2Head + "[Reference]\n\n[Network Data]\n", 6,
     "without a value"},
    {"2.0 [Reference] at the end", v2Head + "[Reference]\n", 4, "without a value"},
    {"2.0 information never ends", v2Head + "[Begin Information]\n[Network Data]\n1 0 0\n", 4,
     "without [End Information]"},
    {"decibels beyond any double", "# MHz DB\n1 7000 0\n", 2, "out of range"},
    {"a line of 9000 bytes", "# MHz RI\n1 0 0\n! " + std::string(9000, 'x') + "\n2 0 0\n", 3,
     "longer than 8192 bytes"},
};

TEST(TouchstoneReader, RefusesBadFilesNamingTheLine) {
    test::ScratchFolder folder;
    for (const BadFile& c : badFiles) {
        SCOPED_TRACE(c.what);
        const TouchstoneReading r = readText(folder, c.text);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.errorLine, c.line) << r.errorText;
        EXPECT_NE(r.errorText.find(c.message), std::string::npos) << r.errorText;
        EXPECT_TRUE(r.load.points.empty());
    }
}

TEST(TouchstoneReader, RefusesEveryTextThatIsNotAFiniteNumber) {
    test::ScratchFolder folder;
    for (const char* value : {"nan", "NaN", "inf", "-Infinity", "1.2.3", "1e", "0x1A", "1,5", "--1",
                              ".", "+", "1e999", "5V", "\x01"}) {
        SCOPED_TRACE(value);
        const TouchstoneReading r =
            readText(folder, "# MHz RI\n1 0 0\n2 " + std::string(value) + " 0\n");
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.errorLine, 3);
        EXPECT_NE(r.errorText.find("is not a number"), std::string::npos) << r.errorText;
    }
}

// --- files no analyser writes ---------------------------------------------------

TEST(TouchstoneReader, AFileOfGigabytesIsRefusedUnread) {
    test::ScratchFolder folder;
    folder.write("huge.s1p", "# MHz RI\n1 0 0\n");
    std::filesystem::resize_file(folder.path() / "huge.s1p", 3ull << 30); // sparse
    const TouchstoneReading r = readTouchstoneFile("huge.s1p");
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.errorLine, 0);
    EXPECT_EQ(describeTouchstoneError("huge.s1p", r), "huge.s1p: file larger than 64 MiB");
}

TEST(TouchstoneReader, ALineThatNeverEndsIsRefusedAtItsLine) {
    test::ScratchFolder folder;
    std::filesystem::create_symlink("/dev/zero", folder.path() / "zero.s1p");
    const TouchstoneReading r = readTouchstoneFile("zero.s1p");
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(describeTouchstoneError("zero.s1p", r),
              "zero.s1p, line 1: line longer than 8192 bytes");
}

// A pipe has no size to refuse it by: the bytes are counted as they come.
TEST(TouchstoneReader, AnEndlessStreamOfLinesStopsAtTheFileBound) {
    test::ScratchFolder folder;
    ASSERT_EQ(mkfifo("endless.s1p", 0600), 0);
    std::signal(SIGPIPE, SIG_IGN);
    std::thread writer([] {
        const int fd = open("endless.s1p", O_WRONLY);
        std::string lines;
        for (int i = 0; i < 64; ++i) lines += "!" + std::string(1022, '-') + "\n"; // 1 KiB each
        while (write(fd, lines.data(), lines.size()) > 0) {
        }
        close(fd);
    });
    const TouchstoneReading r = readTouchstoneFile("endless.s1p");
    writer.join();
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.errorLine, (64l << 10) + 1); // the byte past the bound begins this line
    EXPECT_EQ(r.errorText, "file larger than 64 MiB");
}

TEST(TouchstoneReader, MoreDataLinesThanTheBoundAreRefusedAtTheFirstOneOver) {
    test::ScratchFolder folder;
    std::string text = "# Hz RI\n";
    text.reserve(12 * 1000001);
    for (long f = 1; f <= touchstoneMaxDataLines + 1; ++f) text += std::to_string(f) + " 0 0\n";
    const TouchstoneReading r = readText(folder, text);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.errorLine, touchstoneMaxDataLines + 2);
    EXPECT_EQ(r.errorText, "more than 1000000 data lines");
}

TEST(TouchstoneReader, MissingFilesAndFoldersAreRefusedAsAWhole) {
    test::ScratchFolder folder;
    std::filesystem::create_directory(folder.path() / "folder.s1p");
    const TouchstoneReading missing = readTouchstoneFile("missing.s1p");
    const TouchstoneReading directory = readTouchstoneFile("folder.s1p");
    EXPECT_EQ(describeTouchstoneError("missing.s1p", missing),
              "missing.s1p: the file cannot be opened");
    EXPECT_FALSE(directory.ok);
    EXPECT_EQ(directory.errorLine, 0);
    EXPECT_EQ(directory.errorText, "a folder, not a file");
}

} // namespace
} // namespace velmora
