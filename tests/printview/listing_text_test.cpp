// The listing's text on the page: every character in its column and line
// at the printer's pitch (10 characters per inch, 6 lines per inch), blank
// cells bare. A cell is looked at in its core, between the top of the
// small letters and just below the baseline, inset from the cell's sides,
// so that any monospaced face passes and a shift by one cell does not.

#include "print_streams.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

namespace velmora::printview::test {
namespace {

constexpr double sheetWidthInch = 210.0 / 25.4;

std::vector<std::string> linesOf(const std::string& listing) {
    std::vector<std::string> lines;
    std::string line;
    for (const char c : listing) {
        if (c == '\n') {
            lines.push_back(line);
            line.clear();
        } else if (c != '\r') {
            line += c;
        }
    }
    return lines;
}

struct Cell {
    int x0, y0, x1, y1; // pixels
};

int pixelOf(double inch) {
    return static_cast<int>(std::lround(inch * 300));
}

// The dot-matrix line's top pin is 1/3 inch down, lines 36/216 inch apart;
// capitals take the top seven pins of 1/72 inch.
Cell dotMatrixCell(int line, int column, double heightScale = 1) {
    const double left = (sheetWidthInch - 8) / 2 + column * 0.1;
    const double top = (72 + 36.0 * line) / 216;
    const double baseline = top + 7 * heightScale / 72;
    return {pixelOf(left) + 2, pixelOf(baseline - 4.5 * heightScale / 72), pixelOf(left + 0.1) - 2,
            pixelOf(baseline) + 1};
}

// The laser's first baseline is 187.5 dots down, lines 50 dots apart, the
// logical page 71 dots in from the sheet's edge.
Cell laserCell(int line, int column) {
    const int left = 71 + 30 * column;
    const int baseline = static_cast<int>(187.5 + 50 * line);
    return {left + 2, baseline - 30, left + 28, baseline + 5};
}

std::string inkedCells(const PageRaster& raster, const std::vector<std::string>& lines,
                       Cell (*cellAt)(int, int)) {
    std::ostringstream wrong;
    for (int l = 0; l < static_cast<int>(lines.size()); ++l) {
        for (int c = 0; c < 60; ++c) {
            const std::string& line = lines[static_cast<size_t>(l)];
            const bool blank =
                c >= static_cast<int>(line.size()) || line[static_cast<size_t>(c)] == ' ';
            const Cell cell = cellAt(l, c);
            const bool ink = inkedPixels(raster, cell.x0, cell.y0, cell.x1, cell.y1) > 0;
            if (ink == blank)
                wrong << " line " << l << " column " << c << (ink ? " inked" : " bare");
        }
    }
    return wrong.str();
}

TEST(ListingText, DotMatrixCharactersSitInTheirCells) {
    const std::string listing = knownListing();
    const std::vector<Page> pages = pagesOf(listing + "\x0c");
    ASSERT_EQ(pages.size(), 1u);
    const PageRaster raster = rasterOf(pages[0]);
    const std::vector<std::string> lines = linesOf(listing);
    ASSERT_EQ(static_cast<int>(lines.size()), knownListingLineEnds);
    EXPECT_EQ(inkedCells(raster, lines, [](int l, int c) { return dotMatrixCell(l, c); }), "");
    const Cell below = dotMatrixCell(knownListingLineEnds, 0);
    EXPECT_EQ(inkedPixels(raster, 0, below.y0, raster.width, raster.height), 0);
}

TEST(ListingText, LaserCharactersSitInTheirCells) {
    const std::string listing = knownListing();
    const std::vector<Page> pages = pagesOf(listing + "\x1b"
                                                      "E");
    ASSERT_EQ(pages.size(), 1u);
    const PageRaster raster = rasterOf(pages[0]);
    EXPECT_EQ(inkedCells(raster, linesOf(listing), laserCell), "");
    const Cell below = laserCell(knownListingLineEnds, 0);
    EXPECT_EQ(inkedPixels(raster, 0, below.y0, raster.width, raster.height), 0);
}

// The dot-matrix print leaves double height (ESC w 1) on, so the listing of
// a second print in the same capture comes out twice as tall.
TEST(ListingText, AListingAfterADotMatrixPrintIsDoubleHeight) {
    const Screen blank;
    const std::string print = dotMatrixPrint(blank, knownListing());
    const std::vector<Page> pages = pagesOf(print + print);
    ASSERT_EQ(pages.size(), 2u);
    // Below the baseline of a single-height capital, down to that of a
    // double-height one.
    const auto lowerHalf = [](int line) {
        const Cell single = dotMatrixCell(line, 1), doubled = dotMatrixCell(line, 1, 2);
        return Cell{single.x0, single.y1 + 2, single.x1, doubled.y1};
    };
    const auto inked = [](const PageRaster& raster, const Cell& c) {
        return inkedPixels(raster, c.x0, c.y0, c.x1, c.y1);
    };
    // The element line's "C"; the line end after ESC w 1 moved the second
    // listing down a line.
    const int elementLine = 3;
    const PageRaster first = rasterOf(pages[0]);
    const PageRaster second = rasterOf(pages[1]);
    EXPECT_GT(inked(first, dotMatrixCell(elementLine, 1)), 0);
    EXPECT_EQ(inked(first, lowerHalf(elementLine)), 0);
    EXPECT_GT(inked(second, lowerHalf(elementLine + 1)), 0);
}

} // namespace
} // namespace velmora::printview::test
