// Printing through the program and reading the capture back: W on the chart
// with the dot-matrix printer, then the laser printer with the small and
// with the big picture, all into one --printer file; the viewer makes three
// pages of it, each the listing and the screen as it stood.

#include "printview/print_streams.h"

#include "platform/screen.h"
#include "printview/page_layout.h"
#include "support/program_run.h"

#include <gtest/gtest.h>

namespace velmora::printview::test {
namespace {

// The listing of one element sends six line ends: the one before the
// header and the header's, the element line's, two after it and the
// f0 and Z0 line's.
constexpr int oneElementListingLineEnds = 6;

Screen programScreen() {
    Screen s;
    for (int y = 0; y < screenHeight; ++y)
        for (int x = 0; x < screenWidth; ++x) s.set(x, y, velmora::screenPixel(x, y));
    return s;
}

TEST(ProgramPrint, ThreeHardcopiesReadBackAsTheScreen) {
    velmora::test::ScratchFolder folder;
    folder.write("kvx.cfg", velmora::test::englishConfiguration);
    // Z0 50, f0 145.5, the start point at the centre and a series 25 + j10.
    const std::string script = " 50{Enter}145.5{Enter}{F9}{F8}Z25{Enter}10{Enter}S"
                               "{Idle 3}WE{Idle 3}WHP{Idle 3}WHG{Idle 3}";
    const auto run =
        velmora::test::runHeadless(script, {"--idle-polls", "20", "--printer", "out.prn"});
    ASSERT_EQ(run.status, 0);
    const Screen screen = programScreen();
    const std::vector<Page> pages = pagesOf(folder.read("out.prn"));
    ASSERT_EQ(pages.size(), 3u);
    EXPECT_EQ(pages[0].printer, PrinterKind::dotMatrix);
    EXPECT_EQ(pages[1].printer, PrinterKind::laser);
    EXPECT_EQ(pages[2].printer, PrinterKind::laser);
    EXPECT_EQ(dotMatrixPictureFaults(rasterOf(pages[0]), screen, oneElementListingLineEnds), 0);
    EXPECT_EQ(laserPictureFaults(rasterOf(pages[1]), screen, false, oneElementListingLineEnds), 0);
    EXPECT_EQ(laserPictureFaults(rasterOf(pages[2]), screen, true, oneElementListingLineEnds), 0);
    // The listing's element line, " Z       S     +2.500E+01 +1.000E+01".
    ASSERT_FALSE(pages[1].texts.empty());
    bool elementLine = false;
    for (const TextRun& text : pages[1].texts)
        elementLine = elementLine || text.characters == "Z       S     +2.500E+01 +1.000E+01";
    EXPECT_TRUE(elementLine);
}

} // namespace
} // namespace velmora::printview::test
