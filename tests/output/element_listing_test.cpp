// The element listings: the nudge of a trailing 9, the strip of U over the
// chart with its fields by kind and the chart put back exactly, and the
// printer listing line by line.

#include "output/element_listing.h"
#include "platform/number_text.h"
#include "platform/printer.h"
#include "platform/screen.h"
#include "program/program.h"
#include "support/english_screen.h"
#include "support/network_fixture.h"
#include "support/screen_cells.h"
#include "support/scripted.h"
#include "ui/screen_layout.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace velmora {
namespace {

TEST(TrimForListing, NudgesOnlyANineInTheSixthCharacter) {
    struct Case {
        double v;
        double nudged;
        const char* shown; // in "+#.###^^^^"
    };
    const std::vector<Case> cases{
        {1.23949, 1.23949 * 1.0002, "+1.240E+00"},   // " 1.23949"
        {-1.23949, -1.23949 * 1.0002, "-1.240E+00"}, // "-1.23949"
        {0.5, 0.5, "+5.000E-01"},                    // " .5": no sixth character
        {1.23859, 1.23859, "+1.239E+00"},            // sixth character 8
        {0.12939, 0.12939, "+1.294E-01"},            // " .12939": sixth character 3
        {12349.5, 12349.5 * 1.0002, "+1.235E+04"},   // " 12349.5"
        {0, 0, "+0.000E+00"},
    };
    for (const Case& c : cases) {
        const double t = trimForListing(c.v);
        EXPECT_DOUBLE_EQ(t, c.nudged) << c.v;
        EXPECT_EQ(pictureText("+#.###^^^^", t).view(), c.shown) << c.v;
    }
    EXPECT_EQ(pictureText("+#.###^^^^", 1.23949).view(), "+1.239E+00"); // what the nudge mends
}

// A chart screen painted with a pattern, so that a cell left alone, a pixel
// not put back or a strip put in the wrong place shows.
void patternedChart() {
    test::englishScreen(50, 100);
    for (int y = 1; y <= 348; ++y)
        for (int x = 1; x <= 470; ++x) screenPixel(x, y) = static_cast<uint8_t>((x * 7 + y) % 16);
}

// U shown until the script runs out; true when it was still waiting.
bool listingWaits() {
    try {
        showElementListing();
    } catch (const ProgramEnd&) {
        return true;
    }
    return false;
}

TEST(ElementListingScreen, ShowsTheSelectedElementsFieldsByKind) {
    struct Field {
        int column;
        std::string text;
    };
    struct Case {
        test::ElementSpec element;
        std::vector<Field> printed;
        std::vector<int> chartColumns; // field columns where the chart stays
    };
    const std::vector<Case> cases{
        {{'T', 0.123949, '4', 75, 0.66, 0.05},
         {{2, " T"}, {5, "+1.240E-01"}, {16, "+5.000E-02"}, {27, "+6.600E-01"}, {38, "+7.500E+01"}},
         {}},
        {{'Z', 33, 'S', -12.5, 4, 4}, {{2, " Z"}, {5, "+3.300E+01"}, {38, "-1.250E+01"}}, {16, 27}},
        {{'L', 0.08, 'P', 99, 99, 99}, {{2, " L"}, {5, "+8.000E-02"}}, {16, 27, 38}},
    };
    for (const Case& c : cases) {
        test::ScriptedProgram prog("", 3);
        patternedChart();
        test::setElement(1, c.element);
        g.network.selectedElement = 1;
        ASSERT_TRUE(listingWaits());
        const char kind = c.element.kind;
        EXPECT_EQ(test::cells(22, 2, 42), "elem   val        \xE0          v        Zt/X") << kind;
        for (const Field& f : c.printed)
            EXPECT_EQ(test::cells(23, f.column, static_cast<int>(f.text.size())), f.text)
                << kind << " column " << f.column;
        // Only printed cells replace the chart: the box is not cleared.
        for (const int column : c.chartColumns)
            EXPECT_EQ(test::cells(23, column, 10), std::string(10, '?')) << kind << " " << column;
        EXPECT_EQ(test::cells(23, 4, 1), "?") << kind;
        // The frame around the strip, in chart coordinates.
        EXPECT_EQ(test::chartPixel(5, 291), 14);
        EXPECT_EQ(test::chartPixel(385, 322), 14);
        EXPECT_EQ(test::chartPixel(200, 322), 14);
        EXPECT_EQ(test::chartPixel(4, 291), (5 * 7 + 292) % 16); // just outside it
    }
}

// An L or C with a finite quality factor shows it in the loss field, which
// neither reads, under a "Q" in the alpha's place; a Q in any other kind's
// row, or one that stands for an ideal element, changes nothing.
TEST(ElementListingScreen, AFiniteQualityFactorOfAnLOrCIsShown) {
    struct Case {
        test::ElementSpec element;
        double spare3;
        const char* q; // in the loss field; nullptr: the chart stays there
    };
    const std::vector<Case> cases{
        {{'L', 0.08, 'S'}, 37.5, "+3.750E+01"}, {{'C', 22, 'P'}, 1.0 / 3, "+3.333E-01"},
        {{'C', 22, 'P'}, 59.99, "+6.000E+01"}, // nudged as the other fields are
        {{'L', 0.08, 'S'}, 0, nullptr},         {{'L', 0.08, 'S'}, -3, nullptr},
        {{'Z', 33, 'S', 5}, 40, nullptr},
    };
    for (const Case& c : cases) {
        test::ScriptedProgram prog("", 3);
        patternedChart();
        test::setElement(1, c.element);
        g.network.elementTable[1][field::spare3] = c.spare3;
        g.network.selectedElement = 1;
        ASSERT_TRUE(listingWaits());
        const std::string what = std::string(1, c.element.kind) + " " + std::to_string(c.spare3);
        const std::string header = c.q ? "elem   val        Q          v        Zt/X"
                                       : "elem   val        \xE0          v        Zt/X";
        EXPECT_EQ(test::cells(22, 2, 42), header) << what;
        EXPECT_EQ(test::cells(23, 16, 10), c.q ? c.q : std::string(10, '?')) << what;
        EXPECT_EQ(test::cells(23, 27, 10), std::string(10, '?')) << what;
    }
}

TEST(ElementListingScreen, TheCursorShowsTheEmptyRowNine) {
    test::ScriptedProgram prog("", 3);
    patternedChart();
    test::setElement(1, {'Z', 33, 'S', 7});
    g.network.selectedElement = 9;
    ASSERT_TRUE(listingWaits());
    // Code 0 as the kind letter is a blank cell; the value is row 9's zero.
    EXPECT_EQ(test::cells(23, 2, 2), "  ");
    EXPECT_EQ(test::cells(23, 5, 10), "+0.000E+00");
    EXPECT_EQ(test::cells(23, 38, 10), "??????????");
}

TEST(ElementListingScreen, AKeyPutsTheChartBackPixelForPixel) {
    test::ScriptedProgram prog("x{Idle 3}", 3);
    patternedChart();
    test::setElement(1, {'T', 1.5, '0', 50, 0.8, 0.1});
    g.network.selectedElement = 1;
    const std::vector<uint8_t> before = g.platform.screen.pixels;
    ASSERT_FALSE(listingWaits());
    EXPECT_EQ(g.platform.screen.pixels, before);
}

class ElementListingPrinter : public testing::Test {
  protected:
    void SetUp() override {
        std::filesystem::remove(path_);
        setPrinterTarget(path_.string());
    }
    void TearDown() override {
        closePrinter();
        std::filesystem::remove(path_);
    }
    std::string printed() {
        closePrinter();
        std::ifstream in(path_, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    const std::filesystem::path path_ =
        std::filesystem::path(testing::TempDir()) /
        ("velmora_listing_" +
         std::string(testing::UnitTest::GetInstance()->current_test_info()->name()) + ".prn");
};

const char* printerHeader = "elem    conn.     val         Zt/x        a          v";

TEST_F(ElementListingPrinter, NoElementsGiveTheHeaderAndTheClosingLine) {
    test::ScriptedProgram prog;
    g.network.f0MHz = 145.5;
    g.network.z0Ohm = 50;
    setPrinterTarget(path_.string());
    printElementListing();
    EXPECT_EQ(printed(), "\r\n" + std::string(printerHeader) +
                             "\r\n\r\n\r\n fo= 145.5  MHz    Zo= 50  ohm\r\n");
}

TEST_F(ElementListingPrinter, EveryElementWithItsConnectionAndFieldsByKind) {
    test::ScriptedProgram prog;
    test::setElement(1, {'Z', 1.23949, 'P', -7});
    test::setElement(2, {'C', 15.92, 'S', 5, 5, 5});
    test::setElement(3, {'T', 0.25, '3', 75, 0.66, 0.0199949});
    g.network.f0MHz = 0.125;
    g.network.z0Ohm = -300;
    // Rows past the count hold an earlier network and are not listed.
    g.network.elementTable[4][field::kindCode] = 'L';
    setPrinterTarget(path_.string());
    printElementListing();
    EXPECT_EQ(printed(), "\r\n" + std::string(printerHeader) + "\r\n" +
                             "\r\n Z       P     +1.240E+00 -7.000E+00 " +
                             "\r\n C       S     +1.592E+01 " +
                             "\r\n T       3     +2.500E-01 +7.500E+01 +2.000E-02 +6.600E-01 " +
                             "\r\n\r\n fo= .125  MHz    Zo=-300  ohm\r\n");
}

// A code that is no printable character (left in use from before a file
// that ended early) prints as a blank: it must not reach the printer as a
// command.
TEST_F(ElementListingPrinter, ACodeThatIsNoPrintableCharacterPrintsAsABlank) {
    test::ScriptedProgram prog;
    test::setElement(1, {'L', 0.5, 'S'});
    test::setElement(2, {'C', 2, 'P'});
    g.network.elementTable[1][field::kindCode] = 27;
    g.network.elementTable[2][field::connectionCode] = 127;
    g.network.elementTable[2][field::kindCode] = 0;
    g.network.f0MHz = 1;
    g.network.z0Ohm = 50;
    setPrinterTarget(path_.string());
    printElementListing();
    EXPECT_EQ(printed(), "\r\n" + std::string(printerHeader) + "\r\n" +
                             "\r\n         S     +5.000E-01 " + "\r\n               +2.000E+00 " +
                             "\r\n\r\n fo= 1  MHz    Zo= 50  ohm\r\n");
}

// A network with a finite quality factor gets a fifth column, the Q of
// its lossy L and C at columns 60 to 69 under a "Q" at column 65; its other
// lines stay as they are.
TEST_F(ElementListingPrinter, AFiniteQualityFactorGetsAColumnOfItsOwn) {
    test::ScriptedProgram prog;
    test::setElement(1, {'L', 0.08, 'S'});
    test::setElement(2, {'C', 15.92, 'P'});
    test::setElement(3, {'T', 0.25, '3', 75, 0.66, 0.0199949});
    test::setElement(4, {'Z', 10, 'S', 5});
    g.network.elementTable[1][field::spare3] = 37.5;
    g.network.elementTable[2][field::spare3] = -1; // ideal
    g.network.elementTable[4][field::spare3] = 40; // no quality factor for a Z
    g.network.f0MHz = 1;
    g.network.z0Ohm = 50;
    setPrinterTarget(path_.string());
    printElementListing();
    const std::string gap(33, ' ');
    EXPECT_EQ(printed(), "\r\n" + std::string(printerHeader) + "          Q\r\n" +
                             "\r\n L       S     +8.000E-02 " + gap + "+3.750E+01 " +
                             "\r\n C       P     +1.592E+01 " +
                             "\r\n T       3     +2.500E-01 +7.500E+01 +2.000E-02 +6.600E-01 " +
                             "\r\n Z       S     +1.000E+01 +5.000E+00 " +
                             "\r\n\r\n fo= 1  MHz    Zo= 50  ohm\r\n");
}

} // namespace
} // namespace velmora
