// The Touchstone reader: every unit, format and version that analysers write,
// the port impedances of field solvers, and every kind of file it must
// refuse, each with the line of the fault.

#include "output/touchstone_reader.h"
#include "support/scripted.h"
#include "support/time_limit.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <complex>
#include <filesystem>
#include <iterator>
#include <numbers>
#include <string>
#include <vector>

namespace velmora {
namespace {

// Every call writes the same name, so a text replaces the one before it and a single folder can
// serve a whole table. The reader gets the bare name, which is found only while the scratch folder
// exists.
TouchstoneReading readText(const test::ScratchFolder& folder, const std::string& text) {
    folder.write("load.s1p", text);
    return readTouchstoneFile("load.s1p");
}

// --- files that are read --------------------------------------------------------

struct GoodFile {
    const char* what;
    std::string text;
    // The value of R or [Reference], or 50 when the file gives neither.
    double referenceOhm;
    // Always in MHz and as real and imaginary part, whatever unit and format the text uses.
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
    {"|S| of 1000 and a frequency of 0: the edges that are taken",
     "# MHz MA\n0 1000 0\n1 0.5 180\n2 1000 -90\n",
     50,
     {{0, {1000, 0}}, {1, {-0.5, 0}}, {2, {0, -1000}}}},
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
        // A refused file ends the whole test here, as nothing after it could be compared; the
        // trace names the table entry.
        ASSERT_TRUE(r.ok) << r.errorLine << ": " << r.errorText;
        EXPECT_EQ(r.load.referenceOhm, c.referenceOhm);
        // The counts must agree before the loop, which indexes both lists by the expected one.
        ASSERT_EQ(r.load.points.size(), c.points.size());
        for (size_t i = 0; i < c.points.size(); ++i) {
            // Frequencies may differ only by the rounding of the unit's factor. The parts of S
            // need an absolute tolerance: the cosine of 90 degrees comes out near 1e-17 instead of
            // 0, which no relative comparison with 0 would accept.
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
    // Counted from 1, with comments and blank lines included. When something is missing at the end
    // of the text, it is the last line, and 1 for an empty file; an information block that never
    // ends is reported where it begins.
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
    {"|S| of 1e300", "# MHz RI\n1 0 0\n2 1e300 0\n", 3, "value out of range"},
    {"|S| just above 1000", "# MHz MA\n1 1000.000001 45\n", 2, "value out of range"},
    {"60.001 dB", "# MHz DB\n1 60.001 0\n", 2, "value out of range"},
    {"parts within 1000, |S| beyond", "# MHz RI\n1 800 -800\n", 2, "value out of range"},
    {"a negative frequency", "# GHz RI\n-0.5 0.1 0\n1 0.1 0\n", 2, "frequency '-0.5' is negative"},
    {"renormalised beyond 1000", "# MHz S RI R 50\n10 3.001 0\n! Port Impedance 25 0\n", 3,
     "value out of range"},
    {"a line of 9000 bytes", "# MHz RI\n1 0 0\n! " + std::string(9000, 'x') + "\n2 0 0\n", 3,
     "longer than 8192 bytes"},
};

// Every file of the table is refused at its line, with its message, and
// nothing of it is kept.
void expectRefused(const std::vector<BadFile>& files) {
    test::ScratchFolder folder;
    for (const BadFile& c : files) {
        SCOPED_TRACE(c.what);
        const TouchstoneReading r = readText(folder, c.text);
        // These checks do not stop the test, so one run shows every entry that fails. The error
        // text is printed with a wrong line number to tell which fault was found instead.
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.errorLine, c.line) << r.errorText;
        EXPECT_NE(r.errorText.find(c.message), std::string::npos) << r.errorText;
        EXPECT_TRUE(r.load.points.empty());
    }
}

TEST(TouchstoneReader, RefusesBadFilesNamingTheLine) {
    expectRefused(badFiles);
}

TEST(TouchstoneReader, RefusesEveryTextThatIsNotAFiniteNumber) {
    test::ScratchFolder folder;
    // Several of these would pass a plain strtod: it takes nan, inf and 0x1A as numbers, and of
    // 1.2.3, 1e, 1,5 and 5V it reads the start and leaves the rest. 1e999 is well formed but
    // overflows to infinity.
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

// --- port impedances -----------------------------------------------------------

using Cx = std::complex<double>;

// S referenced to a port impedance, as referenced to r.
Cx referencedTo(Cx s, double portOhm, double r) {
    // Goes through the load itself: z follows from S and its own port impedance, then S anew from
    // z and r. For example 0.2 at 25 ohm is 25 * 1.2 / 0.8 = 37.5 ohm, and at 50 ohm that is -12.5
    // / 87.5 = -0.143. With portOhm equal to r the value comes back unchanged. S must not be 1,
    // where z has no finite value.
    const Cx z = portOhm * (1.0 + s) / (1.0 - s);
    return (z - r) / (z + r);
}

void expectPoint(const MeasuredPoint& got, double fMHz, Cx s) {
    EXPECT_DOUBLE_EQ(got.fMHz, fMHz);
    EXPECT_NEAR(got.s.re, s.real(), 1e-12);
    EXPECT_NEAR(got.s.im, s.imag(), 1e-12);
}

// The fixture: magnitude and angle at four frequencies, each with its own
// port impedance (one of them R itself), written in the forms solvers use.
TEST(TouchstoneReader, AFieldSolverFileIsReferencedToRFromItsPortImpedances) {
    struct Point {
        double fMHz, magnitude, degrees, portOhm;
    };
    // The values as they stand in the fixture, before any conversion. The third has 50 ohm, the
    // reference itself, so its S must come through as written.
    const Point written[] = {{100, 0.2, -30, 48.7},
                             {150, 0.35, -75.5, 52.3},
                             {200, 0.5, 120, 50},
                             {250, 0.999, 10, 48.7}};
    // The path starts at the source folder set by the build, so the test does not depend on the
    // folder it is run from.
    const std::string name =
        std::string(VELMORA_TEST_SOURCE_DIR) + "/output/fixtures/port_impedance.s1p";
    const TouchstoneReading r = readTouchstoneFile(name);
    ASSERT_TRUE(r.ok) << describeTouchstoneError(name, r);
    EXPECT_EQ(r.load.referenceOhm, 50);
    ASSERT_EQ(r.load.points.size(), std::size(written));
    for (size_t i = 0; i < std::size(written); ++i) {
        SCOPED_TRACE(i);
        const Point& w = written[i];
        // std::polar takes radians, the file holds degrees.
        const Cx s = std::polar(w.magnitude, w.degrees * std::numbers::pi / 180);
        expectPoint(r.load.points[i], w.fMHz, referencedTo(s, w.portOhm, 50));
    }
}

// How the comment may be written, and comments that only look like it.
TEST(TouchstoneReader, PortImpedanceCommentsInEveryWrittenForm) {
    struct Case {
        const char* comment;
        bool applies; // the data line is referenced to 40 ohm
    };
    // Case and the amount of blank space do not matter, the first number may follow the word
    // directly, and further exclamation marks count as blanks. The two words must stand apart,
    // though, and a colon or a plural ending after them makes the line an ordinary comment, which
    // is passed over and not refused.
    const Case cases[] = {
        {"! Port Impedance 40 0", true},
        {"! port impedance 40 0", true},
        {"! Port Impedance40 0", true},
        {"\t!  PORT \t IMPEDANCE   +4.0E1   -0.0 ", true},
        {"! Port Impedance ! 40 0 !", true},
        {"!Port Impedance 40.000 0.000\r", true},
        {"! Port impedance: 40 ohm", false},
        {"! Port impedances follow", false},
        {"! PortImpedance 40 0", false},
        {"! Port[1] = WavePort1:1", false},
        {"! Gamma  0 40", false},
        {"! Gamma ! 40 0", false},
    };
    // At 40 ohm this is a load of about 46.2 - 49.2j ohm, and at 75 ohm it becomes about -0.063 -
    // 0.432j. That is far from the written value, so a line wrongly applied or wrongly ignored
    // cannot pass.
    const Cx s{0.3, -0.4};
    test::ScratchFolder folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.comment);
        const TouchstoneReading r =
            readText(folder, "# MHz S RI R 75\n10 0.3 -0.4\n" + std::string(c.comment) + "\n");
        ASSERT_TRUE(r.ok) << r.errorLine << ": " << r.errorText;
        // The port impedance changes the point and not the reference: R stays 75 in every case.
        EXPECT_EQ(r.load.referenceOhm, 75);
        ASSERT_EQ(r.load.points.size(), 1u);
        expectPoint(r.load.points[0], 10, c.applies ? referencedTo(s, 40, 75) : s);
    }
}

// Lines 1-2: the option line and a data line.
const std::string portHead = "# MHz S RI R 50\n10 0.2 0.1\n";

const std::vector<BadFile> portImpedanceFaults = {
    {"the last frequency without", portHead + "! Port Impedance 48.7 0\n20 0.2 0.1\n", 4,
     "data line without a port impedance (the others have one)"},
    {"a middle frequency without",
     portHead + "! Port Impedance 48.7 0\n20 0 0\n30 0 0\n! Port Impedance 48.7 0\n", 4,
     "data line without a port impedance"},
    {"the first frequency without", portHead + "20 0 0\n! Port Impedance 48.7 0\n", 2,
     "data line without a port impedance"},
    {"before the first data line", "# MHz S RI R 50\n! Port Impedance 48.7 0\n10 0 0\n", 2,
     "before the first data line"},
    {"two for one data line", portHead + "! Port Impedance 48.7 0\n! Port Impedance 48.7 0\n", 4,
     "a second port impedance"},
    {"zero", portHead + "! Port Impedance 0 0\n", 3, "port impedance '0' is not a positive number"},
    {"negative", portHead + "! Port Impedance -48.7 0\n", 3, "'-48.7' is not a positive number"},
    {"NaN", portHead + "! Port Impedance nan 0\n", 3, "port impedance 'nan' is not finite"},
    {"infinite", portHead + "! Port Impedance inf 0\n", 3, "'inf' is not finite"},
    {"beyond any double", portHead + "! Port Impedance 1e999 0\n", 3, "'1e999' is not finite"},
    {"an infinite imaginary part", portHead + "! Port Impedance 50 -Infinity\n", 3,
     "'-Infinity' is not finite"},
    {"a reactance", portHead + "! Port Impedance 48.7 2.5\n", 3,
     "port impedance with the imaginary part '2.5': only a resistance can be a reference"},
    {"a pure reactance", portHead + "! Port Impedance0                29.2524260229679\n", 3,
     "imaginary part '29.2524260229679'"},
    {"not a number", portHead + "! Port Impedance 48.7 j0\n", 3,
     "port impedance 'j0' is not a number"},
    {"one value", portHead + "! Port Impedance 48.7\n", 3,
     "1 values: a port impedance holds a real and an imaginary part"},
    {"three values", portHead + "! Port Impedance 48.7 0 0\n", 3, "3 values"},
    {"no values", portHead + "! Port Impedance\n", 3, "0 values"},
    {"an active load that is -R", "# MHz S RI R 50\n10 3 0\n! Port Impedance 25 0\n", 3,
     "value out of range"},
};

// A version 2.0 file names its reference in R or [Reference]: there the line
// is a comment, as it always was.
TEST(TouchstoneReader, AVersion2FileKeepsPortImpedanceLinesAsComments) {
    test::ScratchFolder folder;
    const TouchstoneReading r =
        readText(folder, v2Head + "[Network Data]\n10 0.3 -0.4\n! Port Impedance 40 0\n");
    ASSERT_TRUE(r.ok) << r.errorLine << ": " << r.errorText;
    ASSERT_EQ(r.load.points.size(), 1u);
    // Were the line applied, the value would move from 40 ohm to the default 50 and become about
    // 0.176 - 0.422j.
    expectPoint(r.load.points[0], 10, Cx{0.3, -0.4});
}

TEST(TouchstoneReader, RefusesPortImpedancesThatAreNoReferenceForEveryLine) {
    // The same checks as for the other table, so a file whose data lines were good until then must
    // also leave no points behind.
    expectRefused(portImpedanceFaults);
}

// --- files no analyser writes ---------------------------------------------------

TEST(TouchstoneReader, AFileOfGigabytesIsRefusedUnread) {
    test::ScratchFolder folder;
    folder.write("huge.s1p", "# MHz RI\n1 0 0\n");
    // The added 3 GiB read as zeros. The constant is unsigned long long because 3 << 30 does not
    // fit an int.
    std::filesystem::resize_file(folder.path() / "huge.s1p", 3ull << 30); // sparse
    const TouchstoneReading r = readTouchstoneFile("huge.s1p");
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.errorLine, 0);
    EXPECT_EQ(describeTouchstoneError("huge.s1p", r), "huge.s1p: file larger than 64 MiB");
}

// A file of exactly the bound is read to its end; one byte more is refused.
TEST(TouchstoneReader, TheFileBoundIsExactly64MiB) {
    const test::TimeLimit limit;
    test::ScratchFolder folder;
    std::string text;
    text.reserve(touchstoneMaxFileBytes + 1);
    // One exclamation mark, 1022 hyphens and the line end make 1024 bytes, and 65536 such lines
    // make 64 MiB. Each line is well below the limit of 8192 bytes, so only the size of the file
    // is put to the test.
    for (int i = 0; i < 64 << 10; ++i) text += "!" + std::string(1022, '-') + "\n"; // 1 KiB each
    ASSERT_EQ(text.size(), touchstoneMaxFileBytes);
    const TouchstoneReading whole = readText(folder, text);
    EXPECT_FALSE(whole.ok);
    // The text is nothing but comments, so it is refused for having no data. That this is reported
    // at the last line, 65536, shows that the reader went through the whole file.
    EXPECT_EQ(whole.errorLine, 64 << 10);
    EXPECT_EQ(whole.errorText, "no data");
    const TouchstoneReading over = readText(folder, text + "!");
    EXPECT_EQ(describeTouchstoneError("load.s1p", over), "load.s1p: file larger than 64 MiB");
}

// 32 MiB without a line end, most of it a hole that reads as zeros.
TEST(TouchstoneReader, ALineThatNeverEndsIsRefusedAtItsLine) {
    const test::TimeLimit limit;
    test::ScratchFolder folder;
    folder.write("zeros.s1p", "# MHz RI\n1 0 0\n");
    std::filesystem::resize_file(folder.path() / "zeros.s1p", 32ull << 20);
    const TouchstoneReading r = readTouchstoneFile("zeros.s1p");
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(describeTouchstoneError("zeros.s1p", r),
              "zeros.s1p, line 3: line longer than 8192 bytes");
}

TEST(TouchstoneReader, MoreDataLinesThanTheBoundAreRefusedAtTheFirstOneOver) {
    test::ScratchFolder folder;
    std::string text = "# Hz RI\n";
    // The longest line, "1000001 0 0" with its line end, takes 12 bytes.
    text.reserve(12 * 1000001);
    // The counter is also the frequency, so the values rise and no line is refused for its order.
    // The text stays near 11 MB, far below the size bound.
    for (long f = 1; f <= touchstoneMaxDataLines + 1; ++f) text += std::to_string(f) + " 0 0\n";
    const TouchstoneReading r = readText(folder, text);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.errorLine, touchstoneMaxDataLines + 2);
    EXPECT_EQ(r.errorText, "more than 1000000 data lines");
}

// Only regular files are opened. A named pipe without a writer would make
// the open wait for one; with a writer it would stream lines for as long as
// the writer likes; /dev/zero never ends; a folder holds no text.
TEST(TouchstoneReader, MissingFilesAndAllButRegularFilesCannotBeOpened) {
    const test::TimeLimit limit;
    test::ScratchFolder folder;
    ASSERT_EQ(mkfifo("unwritten.s1p", 0600), 0);
    ASSERT_EQ(mkfifo("written.s1p", 0600), 0);
    // Holding both ends lets this open return without waiting for a partner, and the write below
    // finds a reader.
    const int writer = open("written.s1p", O_RDWR | O_NONBLOCK); // reader and writer at once
    ASSERT_GE(writer, 0);
    // A valid one-port file, so the pipe can only be refused for what it is and not for what it
    // holds.
    const std::string lines = "# MHz RI\n1 0 0\n";
    ASSERT_EQ(write(writer, lines.data(), lines.size()), static_cast<ssize_t>(lines.size()));
    // The name belongs to a link, so the reader has to judge the device behind it.
    std::filesystem::create_symlink("/dev/zero", folder.path() / "zero.s1p");
    std::filesystem::create_directory(folder.path() / "folder.s1p");
    for (const char* name :
         {"missing.s1p", "unwritten.s1p", "written.s1p", "zero.s1p", "folder.s1p"}) {
        SCOPED_TRACE(name);
        const TouchstoneReading r = readTouchstoneFile(name);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.errorLine, 0);
        EXPECT_EQ(describeTouchstoneError(name, r),
                  std::string(name) + ": the file cannot be opened");
    }
    // Closed only after the loop, so that the pipe has a writer and waiting text while the reader
    // tries it.
    close(writer);
}

} // namespace
} // namespace velmora
