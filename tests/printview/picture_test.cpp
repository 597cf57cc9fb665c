// A print of a known screen, drawn back at 300 pixels per inch, inks exactly
// the screen's lit pixels at the printer's dots and nothing else: every dot
// of the picture is looked at in its middle, and the paper around the
// picture stays bare (print_streams.cpp says where the dots belong).

#include "print_streams.h"

#include <gtest/gtest.h>

namespace velmora::printview::test {
namespace {

TEST(PrintedPicture, DotMatrixInksTheLitPixelsAtTheirDots) {
    const Screen screen = knownScreen();
    const std::vector<Page> pages = pagesOf(dotMatrixPrint(screen, knownListing()));
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(dotMatrixPictureFaults(rasterOf(pages[0]), screen, knownListingLineEnds), 0);
}

TEST(PrintedPicture, LaserInksTheLitPixelsAtTheirDotsInBothSizes) {
    const Screen screen = knownScreen();
    EXPECT_EQ(laserRowsBefore(screenHeight), 925);
    for (const bool big : {false, true}) {
        SCOPED_TRACE(big ? "big" : "small");
        const std::vector<Page> pages = pagesOf(laserPrint(screen, big, knownListing()));
        ASSERT_EQ(pages.size(), 1u);
        EXPECT_EQ(laserPictureFaults(rasterOf(pages[0]), screen, big, knownListingLineEnds), 0);
    }
}

} // namespace
} // namespace velmora::printview::test
