// The hardcopy: the printer streams byte for byte on both paths, the keys of
// the dialog as typed, and the screen as it was before W (the prompt area put
// back, the frame edge yellow again after the laser's red progress line).

#include "output/hardcopy.h"
#include "platform/printer.h"
#include "platform/screen.h"
#include "program/program.h"
#include "support/english_screen.h"
#include "support/screen_cells.h"
#include "support/scripted.h"
#include "ui/screen_layout.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace velmora {
namespace {

// The listing of an empty network at f0 = 100 MHz, Z0 = 50 ohm.
const std::string emptyListing = "\r\nelem    conn.     val         Zt/x        a          v\r\n"
                                 "\r\n\r\n fo= 100  MHz    Zo= 50  ohm\r\n";

std::string bytes(std::initializer_list<int> values) {
    std::string s;
    for (const int v : values) s += static_cast<char>(v);
    return s;
}

class Hardcopy : public testing::Test {
  protected:
    // An English screen, cleared to colour 0 all over, that types `keys`.
    void start(const std::string& keys) {
        prog_.reset(); // before the next program takes the global state
        prog_ = std::make_unique<test::ScriptedProgram>(keys, 3);
        test::englishScreen(50, 100);
        for (size_t k = 0; k < 8; ++k) g.output.bitWeights[k] = static_cast<int16_t>(1 << k);
        setViewportWhole();
        clearViewport();
        setChartViewport();
        std::filesystem::remove(path_);
        setPrinterTarget(path_.string());
    }
    void TearDown() override {
        closePrinter();
        std::filesystem::remove(path_);
    }
    std::string printed() const {
        std::ifstream in(path_, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // W with the keys given; the stream it printed.
    std::string printWith(const std::string& keys) {
        start(keys);
        printScreen();
        return printed();
    }

    std::unique_ptr<test::ScriptedProgram> prog_;
    const std::filesystem::path path_ =
        std::filesystem::path(testing::TempDir()) /
        ("velmora_hardcopy_" +
         std::string(testing::UnitTest::GetInstance()->current_test_info()->name()) + ".prn");
};

std::string epsonStream(const std::vector<std::string>& bandData) {
    std::string s = emptyListing + bytes({27, 119, 1, 13, 10, 27, 51, 24});
    for (const std::string& band : bandData) s += bytes({27, 90, 128, 7}) + band + bytes({10, 13});
    return s + bytes({12, 27, 119, 1, 13, 10, 27, 51, 36});
}

TEST_F(Hardcopy, AnAllBlackScreenOnTheDotMatrixIsTheBareStream) {
    const std::vector<std::string> blank(44, std::string(1920, '\0'));
    EXPECT_EQ(printWith("E"), epsonStream(blank));
}

TEST_F(Hardcopy, DotMatrixBandsWeighTheTopRowHighestAndTripleEachColumn) {
    start("E");
    screenPixel(0, 0) = 1;
    screenPixel(5, 9) = 7;      // band 1, its second row
    screenPixel(639, 349) = 15; // the last band's sixth row; rows 350 and 351 are blank
    printScreen();
    std::vector<std::string> bands(44, std::string(1920, '\0'));
    bands[0].replace(0, 3, 3, '\x80');
    bands[1].replace(15, 3, 3, '\x40');
    bands[43].replace(1917, 3, 3, '\x04');
    EXPECT_EQ(printed(), epsonStream(bands));
}

// The laser stream after the listing, split into its raster rows.
struct LaserStream {
    std::string setup;
    std::vector<std::string> rows; // the bytes after each transfer command
    std::string tail;
};

LaserStream splitLaser(const std::string& s, const std::string& transfer, size_t n) {
    LaserStream out;
    size_t at = s.find(transfer);
    out.setup = s.substr(0, at);
    while (at != std::string::npos && s.compare(at, transfer.size(), transfer) == 0) {
        out.rows.push_back(s.substr(at + transfer.size(), n));
        at += transfer.size() + n;
    }
    out.tail = at < s.size() ? s.substr(at) : std::string();
    return out;
}

TEST_F(Hardcopy, SmallLaserPictureSendsEveryScreenRowTwoToFourTimes) {
    start("HP");
    screenPixel(0, 0) = 3;
    screenPixel(6, 1) = 9;
    printScreen();
    const LaserStream laser = splitLaser(printed(), "\x1b*b160W", 160);
    EXPECT_EQ(laser.setup, emptyListing + "\x1b*t300R\x1b&a1C\x1b&k1H\x1b*r1A");
    EXPECT_EQ(laser.tail, "\x1b*rB\x1b"
                          "E");
    ASSERT_EQ(laser.rows.size(), 925u);
    // Screen row 0 (even, a multiple of 7) is sent four times, row 1 twice,
    // row 2 three times. The red progress pixel at x = 471 is on the screen
    // when its row is read: 3 in byte 117.
    std::string row0(160, '\0'), row1(160, '\0'), row2(160, '\0');
    row0[0] = '\xC0';
    row1[1] = '\x0C';
    row0[117] = row1[117] = row2[117] = '\x03';
    for (size_t r = 0; r < 4; ++r) EXPECT_EQ(laser.rows[r], row0) << "raster row " << r;
    EXPECT_EQ(laser.rows[4], row1);
    EXPECT_EQ(laser.rows[5], row1);
    EXPECT_EQ(laser.rows[6], row2);
    EXPECT_EQ(laser.rows[923], row2); // screen row 349: odd, sent twice
    EXPECT_EQ(laser.rows[924], row2);
}

TEST_F(Hardcopy, BigLaserPictureIsTheChartAt150Dpi) {
    start("HG");
    screenPixel(472, 5) = 15; // right of the chart: not in the big picture
    printScreen();
    const LaserStream laser = splitLaser(printed(), "\x1b*b118W", 118);
    EXPECT_EQ(laser.setup, emptyListing + "\x1b*t300R\x1b*t150R\x1b&a1C\x1b&k1H\x1b*r1A");
    EXPECT_EQ(laser.tail, "\x1b*rB\x1b"
                          "E");
    ASSERT_EQ(laser.rows.size(), 925u);
    std::string edgeOnly(118, '\0');
    edgeOnly[117] = '\x03';
    for (const std::string& row : laser.rows) ASSERT_EQ(row, edgeOnly);
}

TEST_F(Hardcopy, OnlyUpperCaseKeysChooseAPrinter) {
    struct Case {
        const char* keys;
        const char* expected; // "" nothing printed, "E", "small", "big"
    };
    const std::vector<Case> cases{
        {"e", ""},       {"h", ""},       {"x", ""},       {"{Up}", ""}, // Up is code 0 and 'H'
        {"HP", "small"}, {"Hx", "small"}, {"Hg", "small"}, {"H{Up}", "small"},
        {"HG", "big"},   {"E", "E"},
    };
    for (const Case& c : cases) {
        const std::string out = printWith(c.keys);
        const std::string expected = c.expected;
        if (expected.empty()) {
            EXPECT_EQ(out, "") << c.keys;
        } else if (expected == "E") {
            EXPECT_EQ(out.substr(emptyListing.size(), 3), bytes({27, 119, 1})) << c.keys;
        } else {
            const bool big = expected == "big";
            EXPECT_EQ(out.find("\x1b*t150R") != std::string::npos, big) << c.keys;
            EXPECT_EQ(out.find(big ? "\x1b*b118W" : "\x1b*b160W") != std::string::npos, true)
                << c.keys;
        }
        closePrinter();
    }
}

TEST_F(Hardcopy, TheScreenIsAsBeforeAndTheChartViewportInForce) {
    for (const char* keys : {"HG", "E", "x"}) {
        start(keys);
        for (int y = 0; y < screenHeight; ++y)
            for (int x = 0; x < screenWidth; ++x)
                screenPixel(x, y) = static_cast<uint8_t>((x * 5 + y * 3) % 16);
        setViewportWhole();
        drawLine(471, 0, 471, 349, 14); // the frame edge
        setChartViewport();
        const std::vector<uint8_t> before = g.platform.screen.pixels;
        printScreen();
        EXPECT_EQ(g.platform.screen.pixels, before) << keys;
        EXPECT_EQ(g.platform.screen.viewX1, 1) << keys;
        EXPECT_EQ(g.platform.screen.viewY2, 348) << keys;
        EXPECT_EQ(g.output.bigPicture, std::string(keys) == "HG" ? 1 : 0) << keys;
    }
}

TEST_F(Hardcopy, TheDialogAsksAndEchoesInThePromptArea) {
    start("H"); // the run ends while the size is asked
    try {
        printScreen();
        ADD_FAILURE() << "the dialog did not wait";
    } catch (const ProgramEnd&) {
    }
    EXPECT_EQ(test::cells(22, 60, 20), "G) big or P) small  ");
    EXPECT_EQ(test::cells(23, 60, 20), "     ->             ");
    start("x");
    g.ui.promptAreaSaved = 0;
    printScreen();
    // W always puts the prompt area back, whatever the flag was.
    EXPECT_EQ(g.ui.promptAreaSaved, 1);
    EXPECT_EQ(test::cells(22, 60, 20), std::string(20, ' '));
}

} // namespace
} // namespace velmora
