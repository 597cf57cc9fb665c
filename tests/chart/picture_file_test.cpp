// The chart picture file: the generated kvx.pic, loading it, and toggling
// the overlays onto the screen.

#include "chart/chart_geometry.h"
#include "chart/picture_file.h"
#include "platform/program_reset.h"
#include "platform/screen.h"
#include "program/program.h"
#include "support/scripted.h"
#include "support/time_limit.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>

#include <unistd.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace velmora {
namespace {

constexpr double pi = 3.14159265358979323846;
constexpr size_t storeBytes = 3 * overlayWords * 2;

std::string generatedFilePath() {
    return std::string(VELMORA_DATA_DIR) + "/kvx.pic";
}

std::string readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void freshProgram() {
    velmora::resetProgram(nullptr);
    g.chart.overlayWordCounts = {10257, 10238, 6052};
}

void appendWord(std::string& bytes, int v) {
    const auto u = static_cast<uint16_t>(v);
    bytes += static_cast<char>(u & 0xFF);
    bytes += static_cast<char>(u >> 8);
}

// A picture file: signature, segment and offset 0, the length field, data.
std::string pictureFile(uint8_t signature, int length, const std::vector<int>& words) {
    std::string bytes(1, static_cast<char>(signature));
    appendWord(bytes, 0);
    appendWord(bytes, 0);
    appendWord(bytes, length);
    for (const int w : words) appendWord(bytes, w);
    return bytes;
}

int16_t storeWord(int overlay, int i) {
    return g.chart.overlayStore[static_cast<size_t>(overlay * overlayWords + i)];
}

// The colour of the screen pixel that chart point gamma rounds to.
int colourAt(Complex gamma) {
    double x = 0, y = 0;
    pixelFromGamma(gamma, x, y);
    return screenPixel(static_cast<int>(std::nearbyint(x)) + 1,
                       static_cast<int>(std::nearbyint(y)) + 1);
}

Complex onCircle(Complex centre, double radius, double t) {
    return {centre.re + radius * std::cos(t), centre.im + radius * std::sin(t)};
}

// --- the generated file ---------------------------------------------------------

TEST(GeneratedPictureFile, HeaderAndOverlaysInRowOrderWithinTheirCounts) {
    const std::string bytes = readBytes(generatedFilePath());
    ASSERT_EQ(bytes.size(), 7 + storeBytes);
    EXPECT_EQ(static_cast<uint8_t>(bytes[0]), 0xFD);
    EXPECT_EQ(bytes.substr(1, 4), std::string(4, '\0')); // segment and offset
    EXPECT_EQ(
        static_cast<size_t>(static_cast<uint8_t>(bytes[5]) | static_cast<uint8_t>(bytes[6]) << 8),
        storeBytes);

    const std::array<int, 3> used{10258, 10239, 6053};
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE("overlay " + std::to_string(k));
        auto word = [&](int i) {
            const size_t at = 7 + 2 * static_cast<size_t>(k * overlayWords + i);
            return static_cast<int16_t>(static_cast<uint8_t>(bytes[at]) |
                                        static_cast<uint8_t>(bytes[at + 1]) << 8);
        };
        ASSERT_GE(word(0), 1000) << "no pixel of row 0 before the first row code";
        int row = 0, column = -1, pixels = 0;
        for (int i = 0; i < used[static_cast<size_t>(k)]; ++i) {
            const int v = word(i);
            if (v >= 1000) {
                ASSERT_LE(v, 1349) << "word " << i;
                ASSERT_GE(v - 999, row) << "rows go back at word " << i;
                if (v - 999 > row) column = -1;
                row = v - 999;
            } else {
                ASSERT_GT(v, column) << "column out of order or twice at word " << i;
                ASSERT_LT(v, screenWidth) << "word " << i;
                column = v;
                ++pixels;
            }
        }
        EXPECT_GT(pixels, used[static_cast<size_t>(k)] / 2); // the words carry a diagram
    }
}

// Curves sampled densely: every sample's pixel must be lit in the overlay's
// colour once the overlay is toggled onto a cleared screen.
struct CurveCase {
    const char* name;
    int16_t overlay;
    std::function<Complex(double)> point; // s in 0..1 along the curve
};

const std::vector<CurveCase> curveCases{
    {"unit circle", 0,
     [](double s) {
         return onCircle({0, 0}, 1, 2 * pi * s);
     }},
    {"r = 1", 0,
     [](double s) {
         return onCircle({0.5, 0}, 0.5, 2 * pi * s);
     }},
    // x = +1 runs from Γ = j to Γ = 1, x = -1 from Γ = -j to Γ = 1.
    {"x = +1", 0,
     [](double s) {
         return onCircle({1, 1}, 1, pi + pi / 2 * s);
     }},
    {"x = -1", 0,
     [](double s) {
         return onCircle({1, -1}, 1, pi - pi / 2 * s);
     }},
    {"real axis", 0,
     [](double s) {
         return Complex{2 * s - 1, 0};
     }},
    {"admittance g = 1", 1,
     [](double s) {
         return onCircle({-0.5, 0}, 0.5, 2 * pi * s);
     }},
    {"SWR 2", 2,
     [](double s) {
         return onCircle({0, 0}, 1.0 / 3, 2 * pi * s);
     }},
    {"Q = 1, upper", 2,
     [](double s) {
         return onCircle({0, -1}, std::sqrt(2.0), pi / 4 + pi / 2 * s);
     }},
};

class GeneratedDiagrams : public testing::Test {
  protected:
    void SetUp() override {
        freshProgram();
        // The current folder holds no kvx.pic, so the installed one is read.
        g.chart.installedDataFolder = VELMORA_DATA_DIR;
        loadPictureFile();
        setGraphicsMode();
    }
    test::ScratchFolder folder;
};

TEST_F(GeneratedDiagrams, CurvesLieWhereTheChartMappingPutsThem) {
    ASSERT_GE(storeWord(0, 0), 1000) << "kvx.pic was not loaded from the data folder";
    for (const CurveCase& c : curveCases) {
        setGraphicsMode();
        toggleOverlay(c.overlay);
        const int colour = 1 << c.overlay;
        int dark = 0;
        for (int i = 0; i <= 4000; ++i) dark += colourAt(c.point(i / 4000.0)) != colour;
        EXPECT_EQ(dark, 0) << c.name;
    }
}

TEST_F(GeneratedDiagrams, PointsBetweenTheCurvesStayDark) {
    toggleOverlay(0);
    // z = r + jx with r and x well between the drawn values.
    const std::vector<Complex> impedances{{0.35, 0.35}, {0.7, -0.7}, {1.4, 0.3},
                                          {0.3, -1.4},  {3.2, 3.2},  {0.1, 0.1}};
    for (const Complex z : impedances) {
        const double d = (z.re + 1) * (z.re + 1) + z.im * z.im;
        const Complex gamma{(z.re * z.re + z.im * z.im - 1) / d, 2 * z.im / d};
        EXPECT_EQ(colourAt(gamma), 0) << "z = " << z.re << " + j" << z.im;
    }
    EXPECT_EQ(screenPixel(600, 100), 0); // beside the chart
}

TEST_F(GeneratedDiagrams, AdmittanceChartIsTheImpedanceChartTurnedRound) {
    toggleOverlay(0);
    toggleOverlay(1);
    // Γ -> -Γ takes chart point (x, y) to (468 - x, 346 - y): screen (470 - x, 348 - y).
    int lit = 0;
    for (int y = 0; y <= 348; ++y)
        for (int x = 0; x <= 470; ++x) {
            const int here = screenPixel(x, y) & 1, turned = screenPixel(470 - x, 348 - y) >> 1 & 1;
            ASSERT_EQ(here, turned) << "at " << x << "," << y;
            lit += here;
        }
    EXPECT_GT(lit, 9000);
}

TEST_F(GeneratedDiagrams, ToggleTwiceRestoresAndTouchesOnlyItsPlane) {
    drawBox(10, 10, 400, 300, 13);
    drawLine(0, 0, 470, 348, 6);
    const std::vector<uint8_t> before = g.platform.screen.pixels;
    for (int16_t k = 0; k < 3; ++k) {
        toggleOverlay(k);
        int changed = 0;
        for (size_t i = 0; i < before.size(); ++i) {
            const int diff = before[i] ^ g.platform.screen.pixels[i];
            ASSERT_TRUE(diff == 0 || diff == 1 << k) << "overlay " << k << " pixel " << i;
            changed += diff != 0;
        }
        EXPECT_GT(changed, 4000) << "overlay " << k;
        toggleOverlay(k);
        EXPECT_EQ(g.platform.screen.pixels, before) << "overlay " << k;
    }
}

// --- toggling hand-made stores ------------------------------------------------------

// Overlay k's words from `words` on, then its row code 1000 up to its count.
void setOverlay(int k, const std::vector<int16_t>& words) {
    for (int i = 0; i < overlayWords; ++i)
        g.chart.overlayStore[static_cast<size_t>(k * overlayWords + i)] =
            i < static_cast<int>(words.size()) ? words[static_cast<size_t>(i)] : int16_t{1000};
}

// The screen pixels that are not colour 0, as (x, y, colour).
std::set<std::tuple<int, int, int>> litPixels() {
    std::set<std::tuple<int, int, int>> lit;
    for (int y = 0; y < screenHeight; ++y)
        for (int x = 0; x < screenWidth; ++x)
            if (screenPixel(x, y) != 0) lit.insert({x, y, screenPixel(x, y)});
    return lit;
}

TEST(ToggleOverlay, RowCodeThenColumnTogglesThatPixelInTheOverlaysPlane) {
    freshProgram();
    setOverlay(2, {1000, 5, 1002, 639, 0, 8});
    toggleOverlay(2);
    EXPECT_EQ(litPixels(),
              (std::set<std::tuple<int, int, int>>{{5, 1, 4}, {639, 3, 4}, {0, 3, 4}, {8, 3, 4}}));
}

TEST(ToggleOverlay, EmptyStoreTogglesOnlyPixelZeroZeroOncePerWord) {
    // 10258 words for overlay 0 (even), 10239 and 6053 for overlays 1 and 2 (odd).
    freshProgram();
    for (int16_t k = 0; k < 3; ++k) toggleOverlay(k);
    EXPECT_EQ(litPixels(), (std::set<std::tuple<int, int, int>>{{0, 0, 2 | 4}}));
}

TEST(ToggleOverlay, DamagedWordsNeverReachOutsideTheScreen) {
    freshProgram();
    // Negative columns, row codes far past the screen, and columns past the
    // end of the last row toggle nothing; the last pixel of the screen still can.
    setOverlay(0, {-1, -32768, 1000, -8, 32767, 0, 999, 1348, 999, 640, 639, 1349, 0});
    toggleOverlay(0);
    EXPECT_EQ(litPixels(), (std::set<std::tuple<int, int, int>>{{639, 349, 1}}));
    toggleOverlay(3);
    toggleOverlay(-1);
    EXPECT_EQ(litPixels().size(), 1u);
}

// --- loading -------------------------------------------------------------------------

class LoadPictureFile : public testing::Test {
  protected:
    void SetUp() override {
        freshProgram();
        g.chart.overlayStore.fill(0x1111); // shows which words a load wrote
    }
    size_t wordsNotEqualTo(int16_t v) const {
        size_t n = 0;
        for (const int16_t w : g.chart.overlayStore) n += w != v;
        return n;
    }
    test::ScratchFolder folder;
};

// The store stays as it was, and one line on the standard error stream says
// what is wrong, where, and what to do.
TEST_F(LoadPictureFile, DamagedOrMissingFilesLeaveTheStoreAsItWasAndSaySo) {
    struct Case {
        const char* name;
        std::string bytes;
        const char* said;
    };
    const std::vector<Case> cases{
        {"wrong signature", pictureFile(0xFE, 4, {1000, 5}), "kvx.pic is damaged"},
        {"header cut short", std::string("\xFD\0\0\0\0\0", 6), "kvx.pic is damaged"},
        {"empty file", "", "kvx.pic is damaged"},
    };
    for (const Case& c : cases) {
        folder.write("kvx.pic", c.bytes);
        testing::internal::CaptureStderr();
        loadPictureFile();
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(wordsNotEqualTo(0x1111), 0u) << c.name;
        EXPECT_NE(said.find(c.said), std::string::npos) << said;
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    }
    std::filesystem::remove(folder.path() / "kvx.pic");
    g.chart.installedDataFolder = "/opt/nowhere/bin";
    testing::internal::CaptureStderr();
    loadPictureFile();
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(wordsNotEqualTo(0x1111), 0u) << "missing file";
    EXPECT_NE(said.find("not found (looked for kvx.pic, /opt/nowhere/bin/kvx.pic, "
                        "/opt/nowhere/share/velmora/kvx.pic)"),
              std::string::npos)
        << said;
    EXPECT_NE(said.find("copy its kvx.pic into the current folder"), std::string::npos) << said;
}

// An installed tree keeps the file in share/velmora beside the program's
// bin folder, wherever the tree was moved.
TEST_F(LoadPictureFile, AnInstalledTreeHasItsFileInItsDataFolder) {
    std::filesystem::create_directories(folder.path() / "tree/bin");
    std::filesystem::create_directories(folder.path() / "tree/share/velmora");
    folder.write("tree/share/velmora/kvx.pic", pictureFile(0xFD, 2, {4321}));
    g.chart.installedDataFolder = (folder.path() / "tree/bin").string();
    testing::internal::CaptureStderr();
    loadPictureFile();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(storeWord(0, 0), 4321);
}

TEST_F(LoadPictureFile, CopiesTheLesserOfLengthAndDataPresent) {
    struct Case {
        const char* name;
        int length;
        std::vector<int> words;
        std::vector<int16_t> expected; // the first words of the store afterwards
        size_t written;                // words that changed
    };
    const std::vector<Case> cases{
        {"length below the data", 4, {1000, 5, -3}, {1000, 5, 0x1111}, 2},
        {"data below the length", 64206, {1000, -3}, {1000, -3, 0x1111}, 2},
        {"odd length sets the low byte only",
         5,
         {1000, 5, 0x2277, 9},
         {1000, 5, 0x1177, 0x1111},
         3},
    };
    for (const Case& c : cases) {
        g.chart.overlayStore.fill(0x1111);
        folder.write("kvx.pic", pictureFile(0xFD, c.length, c.words));
        loadPictureFile();
        for (size_t i = 0; i < c.expected.size(); ++i)
            EXPECT_EQ(storeWord(0, static_cast<int>(i)), c.expected[i]) << c.name << " word " << i;
        EXPECT_EQ(wordsNotEqualTo(0x1111), c.written) << c.name;
    }
}

TEST_F(LoadPictureFile, LongerFileIsCutAtTheEndOfTheStore) {
    std::vector<int> words(40000, 1234);
    words[3 * overlayWords - 1] = 777; // the store's last word
    folder.write("kvx.pic", pictureFile(0xFD, 65535, words));
    loadPictureFile();
    EXPECT_EQ(wordsNotEqualTo(1234), 1u);
    EXPECT_EQ(storeWord(2, overlayWords - 1), 777);
    // The counts sit right after the store and must survive.
    EXPECT_EQ(g.chart.overlayWordCounts, (std::array<int16_t, 3>{10257, 10238, 6052}));
}

using test::TimeLimit;

TEST_F(LoadPictureFile, HugeOrEndlessFileCostsNoMoreThanItsHeaderAndData) {
    const TimeLimit limit;
    // 8 GiB, of which only the header and the two words it announces are
    // written; the rest is a hole that reads as zeros.
    folder.write("kvx.pic", pictureFile(0xFD, 4, {1000, 5}));
    std::filesystem::resize_file(folder.path() / "kvx.pic", uintmax_t{8} << 30);
    loadPictureFile();
    EXPECT_EQ(storeWord(0, 0), 1000);
    EXPECT_EQ(storeWord(0, 1), 5);
    EXPECT_EQ(wordsNotEqualTo(0x1111), 2u);

    // A device that never ends and whose first byte is no signature.
    g.chart.overlayStore.fill(0x1111);
    std::filesystem::remove(folder.path() / "kvx.pic");
    std::filesystem::create_symlink("/dev/zero", folder.path() / "kvx.pic");
    loadPictureFile();
    EXPECT_EQ(wordsNotEqualTo(0x1111), 0u);
}

// A named pipe or a device is no picture file: it is passed over, at once,
// for the one installed with the program.
TEST_F(LoadPictureFile, APipeOrDeviceIsPassedOverForTheInstalledFile) {
    const TimeLimit limit;
    g.chart.installedDataFolder = (folder.path() / "bin").string();
    std::filesystem::create_directory(folder.path() / "bin");
    folder.write("bin/kvx.pic", pictureFile(0xFD, 2, {2468}));
    ASSERT_EQ(mkfifo("kvx.pic", 0600), 0);
    loadPictureFile();
    EXPECT_EQ(storeWord(0, 0), 2468);
    std::filesystem::remove("kvx.pic");
    std::filesystem::create_symlink("/dev/zero", "kvx.pic");
    g.chart.overlayStore.fill(0x1111);
    loadPictureFile();
    EXPECT_EQ(storeWord(0, 0), 2468);
}

TEST_F(LoadPictureFile, CurrentFolderComesBeforeTheInstalledFile) {
    g.chart.installedDataFolder = VELMORA_DATA_DIR;
    folder.write("kvx.pic", pictureFile(0xFD, 2, {1234}));
    loadPictureFile();
    EXPECT_EQ(storeWord(0, 0), 1234);
    EXPECT_EQ(storeWord(0, 1), 0x1111);

    std::filesystem::remove(folder.path() / "kvx.pic");
    loadPictureFile();
    const std::string installed = readBytes(generatedFilePath());
    ASSERT_EQ(installed.size(), 7 + storeBytes);
    for (size_t i = 0; i < g.chart.overlayStore.size(); ++i) {
        const auto word = static_cast<int16_t>(static_cast<uint8_t>(installed[7 + 2 * i]) |
                                               static_cast<uint8_t>(installed[8 + 2 * i]) << 8);
        ASSERT_EQ(g.chart.overlayStore[i], word) << "word " << i;
    }
}

} // namespace
} // namespace velmora
