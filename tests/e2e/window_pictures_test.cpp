// F12's pictures through the real program on the scripted host: the screen
// as the window shows it, 4:3 and in the palette's true colours, saved to the
// next free velmora-N.png of the current folder, at any moment and without
// the program noticing the key.

#include "app/run_program.h"
#include "platform/screen.h"
#include "program/program.h"
#include "support/program_run.h"

#include <png.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace velmora {
namespace {

using test::cellsOf;
using Rgb = std::array<int, 3>;

// Colours of the palette as the display shows them.
constexpr Rgb yellow{255, 255, 85};    // colour 14: the chart frame, the run's prompts
constexpr Rgb darkBlue{0, 0, 170};     // colour 1: diagram 1
constexpr Rgb black{0, 0, 0};          // colour 0
constexpr Rgb paleCyan{170, 255, 255}; // colour 8 as the help page sets it (value 31)
constexpr Rgb darkGrey{85, 85, 85};    // colour 8 of the standard palette

struct Picture {
    unsigned width = 0;
    unsigned height = 0;
    bool trueColour = false; // stored as RGB, not through a colour map
    std::vector<uint8_t> rgb;

    Rgb at(unsigned x, unsigned y) const {
        const size_t i = (static_cast<size_t>(y) * width + x) * 3;
        return {rgb[i], rgb[i + 1], rgb[i + 2]};
    }
    size_t count(const Rgb& colour) const {
        size_t n = 0;
        for (unsigned y = 0; y < height; ++y)
            for (unsigned x = 0; x < width; ++x) n += at(x, y) == colour;
        return n;
    }
};

// The picture decoded by libpng; empty when the file is no PNG.
Picture readPicture(const std::string& path) {
    Picture p;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return p;
    p.trueColour = (image.format & PNG_FORMAT_FLAG_COLOR) != 0 &&
                   (image.format & PNG_FORMAT_FLAG_COLORMAP) == 0;
    image.format = PNG_FORMAT_RGB;
    p.rgb.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, p.rgb.data(), 0, nullptr)) {
        png_image_free(&image);
        return Picture{};
    }
    p.width = image.width;
    p.height = image.height;
    return p;
}

bool traceHas(const test::RunResult& run, const std::string& line) {
    return std::find(run.trace.begin(), run.trace.end(), line) != run.trace.end();
}

test::RunResult runInFolder(const test::ScratchFolder& folder, const std::string& script) {
    folder.write("kvx.cfg", test::englishConfiguration);
    return test::runHeadless(script, {"--idle-polls", "5"});
}

// Past the help page, Z0 = 50, f0 = 100: the chart with diagram 1.
const std::string toChart = " 50{Enter}100{Enter}";

// The picture pixel whose centre lies nearest the centre of screen pixel
// (x, y): every column of the screen is two of the picture, and 350 rows are
// stretched to 960.
unsigned pictureX(int x) {
    return static_cast<unsigned>(2 * x);
}
unsigned pictureY(int y) {
    return static_cast<unsigned>((y + 0.5) * 960 / 350);
}

// A screen pixel inside a patch of one colour is shown in exactly that
// colour, whatever the smoothing does at the patch's edges.
bool insideOneColour(int x, int y) {
    if (x < 1 || y < 1 || x >= screenWidth - 1 || y >= screenHeight - 1) return false;
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (screenPixel(x + dx, y + dy) != screenPixel(x, y)) return false;
    return true;
}

Rgb paletteColour(int colour) {
    uint8_t r = 0, gr = 0, b = 0;
    paletteRgb(colour, r, gr, b);
    return {r, gr, b};
}

TEST(WindowPictures, TheChartIn4To3TrueColoursAsSharpAsTheWindow) {
    test::ScratchFolder folder;
    const auto run = runInFolder(folder, toChart + "{F12}");
    ASSERT_EQ(run.status, 0);
    EXPECT_TRUE(traceHas(run, "picture saved velmora-1.png"));
    const Picture p = readPicture("velmora-1.png");
    ASSERT_EQ(p.width, 1280u);
    ASSERT_EQ(p.height, 960u);
    EXPECT_TRUE(p.trueColour);

    // The frame round the chart is one pixel wide on the screen (x 0..471,
    // y 0..349). Its columns are whole picture columns in the frame's own
    // colour all the way down, and its top and bottom rows whole picture
    // rows: no blur across them.
    for (unsigned y = 0; y < p.height; ++y)
        for (unsigned x : {0u, 1u, 942u, 943u}) ASSERT_EQ(p.at(x, y), yellow) << x << "," << y;
    for (unsigned y = pictureY(1); y <= pictureY(348); ++y)
        ASSERT_EQ(p.at(940, y), black) << y; // screen column 470, inside the frame
    for (unsigned x = 0; x < 944; ++x) {
        ASSERT_EQ(p.at(x, 0), yellow) << x;
        ASSERT_EQ(p.at(x, 959), yellow) << x;
    }
    // Smoothed to 4:3, not stretched row by row: a picture row where the
    // frame's top row meets the black below it blends the two.
    const Rgb edge = p.at(400, 2);
    EXPECT_NE(edge, yellow);
    EXPECT_NE(edge, black);
    EXPECT_GT(edge[0], 0);
    EXPECT_LT(edge[0], 255);
    EXPECT_EQ(edge[0], edge[1]);

    // Every patch of one colour on the screen shows in its palette colour:
    // the diagram's blue among them.
    size_t patches = 0;
    size_t blue = 0;
    for (int y = 0; y < screenHeight; ++y) {
        for (int x = 0; x < screenWidth; ++x) {
            if (!insideOneColour(x, y)) continue;
            ++patches;
            const int colour = screenPixel(x, y);
            blue += colour == 1;
            ASSERT_EQ(p.at(pictureX(x), pictureY(y)), paletteColour(colour))
                << "screen pixel " << x << "," << y << " colour " << colour;
        }
    }
    EXPECT_GT(patches, 150000u);
    EXPECT_GT(blue, 100u);
    EXPECT_EQ(paletteColour(1), darkBlue);
}

// F12 on the help page: the page's key lines are in colour 8, which the page
// sets to a pale cyan; the picture uses the palette in force. F12 is no key
// of the program, so the page still waits for one.
TEST(WindowPictures, UsesThePaletteInForceAndIsNoKeyOfTheProgram) {
    test::ScratchFolder folder;
    const auto run = runInFolder(folder, "{F12}{F11}");
    ASSERT_EQ(run.status, 0);
    EXPECT_EQ(cellsOf(run.screen.at(23), 20, 23), "press a key to continue");
    EXPECT_TRUE(traceHas(run, "picture saved velmora-1.png"));
    EXPECT_FALSE(std::filesystem::exists("velmora-2.png")); // F11 does nothing
    const Picture p = readPicture("velmora-1.png");
    ASSERT_EQ(p.width, 1280u);
    EXPECT_GT(p.count(paleCyan), 10000u);
    EXPECT_EQ(p.count(darkGrey), 0u);
    EXPECT_EQ(p.at(0, 500), yellow);
}

// F12 while an entry field waits, and during a sweep: the picture is taken
// there and then, and neither the entry nor the run notices the key.
TEST(WindowPictures, TakenInAnEntryAndDuringARunWithoutDisturbingEither) {
    test::ScratchFolder folder;
    const auto run = runInFolder(folder, " 5{F12}0{Enter}100{Enter}{F9}{F8}L1{Enter}S"
                                         "!1{Enter}20{Enter}1{Enter}{F12}");
    ASSERT_EQ(run.status, 0);
    EXPECT_EQ(cellsOf(run.screen.at(0), 60, 12), "     Z0=50  ");
    EXPECT_TRUE(traceHas(run, "picture saved velmora-1.png"));
    EXPECT_TRUE(traceHas(run, "picture saved velmora-2.png"));
    // The sweep ran to its end and put its display away.
    EXPECT_GE(g.chart.markCount, 20);
    EXPECT_EQ(cellsOf(run.screen.at(23), 60, 19), std::string(19, ' '));
    // The second picture shows the running sweep: its ESC hint in yellow on
    // row 24 of the panel (screen rows 322..335, columns from 472).
    const Picture p = readPicture("velmora-2.png");
    ASSERT_EQ(p.height, 960u);
    size_t hint = 0;
    for (unsigned y = pictureY(323); y < pictureY(334); ++y)
        for (unsigned x = pictureX(472); x < p.width; ++x) hint += p.at(x, y) == yellow;
    EXPECT_GT(hint, 100u);
}

// Names taken by anything (a file, a folder, a link to nowhere) are skipped
// and left as they are; a link is never followed.
TEST(WindowPictures, NumberedFromOneSkippingEveryNameTaken) {
    test::ScratchFolder folder;
    folder.write("velmora-1.png", "mine");
    std::filesystem::create_directory("velmora-2.png");
    std::filesystem::create_symlink("elsewhere.png", "velmora-3.png");
    folder.write("velmora-5.png", "mine too");
    const auto run = runInFolder(folder, "{F12}{F12}");
    ASSERT_EQ(run.status, 0);
    EXPECT_TRUE(traceHas(run, "picture saved velmora-4.png"));
    EXPECT_TRUE(traceHas(run, "picture saved velmora-6.png"));
    EXPECT_EQ(folder.read("velmora-1.png"), "mine");
    EXPECT_TRUE(std::filesystem::is_directory("velmora-2.png"));
    EXPECT_FALSE(std::filesystem::exists("elsewhere.png"));
    EXPECT_EQ(folder.read("velmora-5.png"), "mine too");
    EXPECT_EQ(readPicture("velmora-4.png").width, 1280u);
    EXPECT_EQ(readPicture("velmora-6.png").width, 1280u);
}

// A current folder that cannot take a file (here one removed while the
// program is in it, which holds for every user) is said in the trace; the
// program goes on.
TEST(WindowPictures, AFolderThatCannotBeWrittenIsReportedAndTheRunGoesOn) {
    test::ScratchFolder folder;
    const std::filesystem::path trace = folder.path() / "trace.txt";
    const std::filesystem::path dump = folder.path() / "screen.txt";
    std::filesystem::create_directory("gone");
    std::filesystem::current_path("gone");
    std::filesystem::remove(folder.path() / "gone");
    // No kvx.cfg here: the language is asked first.
    const int status =
        runProgram({"--headless", "--keys", "E{F12} 50{Enter}100{Enter}", "--idle-polls", "5",
                    "--trace", trace.string(), "--text-dump", dump.string()},
                   test::buildDataFolder());
    EXPECT_EQ(status, 0);
    std::ifstream in(trace);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    EXPECT_NE(std::find(lines.begin(), lines.end(),
                        "picture cannot save velmora-1.png: No such file or directory"),
              lines.end());
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), "exit script-end");
    std::ifstream screen(dump);
    std::string firstRow;
    std::getline(screen, firstRow);
    EXPECT_EQ(cellsOf(firstRow, 60, 12), "     Z0=50  ");
}

} // namespace
} // namespace velmora
