/*
 * Encodes a screen into printer bytes and, going the other way, turns bytes into pages, pages into
 * a raster, and a raster into a count of wrong pixels. The encoders and the fault counters each
 * work out the dot positions for themselves, so a slip in the viewer shows as a mismatch. Both
 * laser sides share the row repeat rule, and the counters must be given the number of line ends in
 * the listing that was printed, because the picture's top edge follows from it.
 */
#include "print_streams.h"

#include "printview/page_layout.h"

#include <gtest/gtest.h>

#include <cmath>

namespace velmora::printview::test {

namespace {

const std::string lineEnd = "\r\n";
const std::string esc = "\x1b";

std::string bytes(std::initializer_list<int> values) {
    std::string s;
    for (const int v : values) s += static_cast<char>(v);
    return s;
}

// The top row goes to bit 7 and the eighth to bit 0, so a column with only its top pixel lit gives
// 128.
uint8_t bandByte(const Screen& screen, int x, int top) {
    int b = 0;
    for (int row = 0; row < 8; ++row)
        if (screen.lit(x, top + row)) b += 1 << (7 - row);
    return static_cast<uint8_t>(b);
}

// Four screen pixels fill a byte, each doubled to two bits, the leftmost in the high bits: with
// only pixel 4 * j lit the byte is 0xC0.
uint8_t laserByte(const Screen& screen, int j, int y) {
    int b = 0;
    for (int k = 0; k < 4; ++k)
        if (screen.lit(4 * j + 3 - k, y)) b += (1 << (2 * k)) + (1 << (2 * k + 1));
    return static_cast<uint8_t>(b);
}

} // namespace

Screen knownScreen() {
    Screen s;
    s.set(0, 0, 15);
    s.set(639, 349, 1);
    // Column 471 is also the last one the big laser picture holds (118 bytes of 4 pixels), so a
    // picture cut one column short shows.
    for (int y = 0; y < screenHeight; ++y) s.set(471, y, 14); // the chart frame's right edge
    for (int y = 50; y < 82; ++y)
        for (int x = 100; x < 132; ++x)
            if ((x + y) % 2 == 0) s.set(x, y, 9);
    for (int x = 200; x < 440; ++x) s.set(x, 347, 12); // in the last band
    // A fixed seed and wrapping 32-bit arithmetic give the same scatter on every run. The colour
    // is 1 to 15, never 0, so a scattered pixel can't blank one set above.
    uint32_t state = 12345;
    for (int i = 0; i < 4000; ++i) {
        state = state * 1103515245u + 12345u;
        const int x = static_cast<int>((state >> 8) % screenWidth);
        const int y = static_cast<int>((state >> 18) % screenHeight);
        s.set(x, y, static_cast<uint8_t>(1 + (state >> 4) % 15));
    }
    return s;
}

std::string knownListing() {
    std::string s = lineEnd + "elem    conn.     val         Zt/x        a          v" + lineEnd;
    s += lineEnd + " C" + std::string(7, ' ') + "P" + std::string(5, ' ') + "+1.592E+01 ";
    s += lineEnd + lineEnd;
    s += " fo= 100  MHz    Zo= 50  ohm" + lineEnd;
    return s;
}

std::string dotMatrixPrint(const Screen& screen, const std::string& listing) {
    std::string s = listing;
    // This line end comes before the spacing changes to 24/216 inch, so it still feeds a full text
    // line; dotMatrixPictureFaults counts it as the extra 1.
    s += bytes({27, 119, 1}) + lineEnd + bytes({27, 51, 24});
    for (int top = 0; top <= 344; top += 8) {
        // The count is low byte first: 128 + 7 * 256 = 1920 columns, three for each of the 640
        // screen pixels.
        s += bytes({27, 90, 128, 7});
        for (int x = 0; x < screenWidth; ++x)
            s += std::string(3, static_cast<char>(bandByte(screen, x, top)));
        s += bytes({10, 13});
    }
    s += bytes({12, 27, 119, 1}) + lineEnd + bytes({27, 51, 36});
    return s;
}

// Row 0 is sent 4 times, row 1 twice, row 2 three times. Over 350 rows that makes 700 + 175 + 50 =
// 925.
int laserRepeat(int y) {
    return 2 + (y % 2 == 0 ? 1 : 0) + (y % 7 == 0 ? 1 : 0);
}

int laserRowsBefore(int y) {
    int rows = 0;
    for (int i = 0; i < y; ++i) rows += laserRepeat(i);
    return rows;
}

std::string laserPrint(const Screen& screen, bool bigPicture, const std::string& listing) {
    const int n = bigPicture ? 118 : 160;
    std::string s = listing;
    s += esc + "*t300R";
    if (bigPicture) s += esc + "*t150R";
    // The move to column 1 comes before the column width is changed, so it still spans 30 dots;
    // raster graphics then start at that position.
    s += esc + "&a1C" + esc + "&k1H" + esc + "*r1A";
    for (int y = 0; y < screenHeight; ++y) {
        std::string row;
        for (int j = 0; j < n; ++j) row += static_cast<char>(laserByte(screen, j, y));
        for (int r = 0; r < laserRepeat(y); ++r) s += esc + "*b" + std::to_string(n) + "W" + row;
    }
    s += esc + "*rB" + esc + "E";
    return s;
}

std::vector<uint8_t> bytesOf(const std::string& s) {
    return {s.begin(), s.end()};
}

// A failed layout is recorded but doesn't stop the test, so callers check the page count before
// they index the result.
std::vector<Page> pagesOf(const std::string& stream) {
    std::vector<Page> pages;
    std::string fault;
    const std::vector<uint8_t> b = bytesOf(stream);
    EXPECT_TRUE(layOutPages(b, pages, fault)) << fault;
    return pages;
}

PageRaster rasterOf(const Page& page) {
    PageRaster raster;
    std::string error;
    EXPECT_TRUE(rasterizePage(page, rasterDotsPerInch, raster, error)) << error;
    return raster;
}

// Ink of any strength counts here, while the dot checks want exactly 0 or 255. An empty range
// gives 0.
int inkedPixels(const PageRaster& raster, int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) n += raster.inkAt(x, y) != 0;
    return n;
}

// Where the dots belong. The dot-matrix print line is 8 inches wide in the
// middle of the A4 sheet, its first line 1/3 inch down, lines 1/6 inch
// apart; the picture starts one line below the listing (the line end after
// ESC w 1), bands 24/216 inch apart, pins 1/72 inch, columns 1/240 inch.
// The laser's logical page starts 71 dots in; the picture starts at column
// 1 (30 dots further) on the baseline below the listing: the first baseline
// is 187.5 dots down, 50 dots a line, and the picture starts on the dot
// above.

namespace {

constexpr double sheetWidthInch = 210.0 / 25.4;

int pixelOf(double inch) {
    return static_cast<int>(std::floor(inch * rasterDotsPerInch));
}

// Every wrong dot is counted, but only the first five add a failure message, so a shifted picture
// doesn't flood the log.
bool faulty(int& faults, bool wrong, const char* what, int x, int y) {
    if (wrong && ++faults <= 5)
        ADD_FAILURE() << what << " of screen pixel (" << x << "," << y << ")";
    return wrong;
}

} // namespace

int dotMatrixPictureFaults(const PageRaster& raster, const Screen& screen, int listingLineEnds) {
    const double left = (sheetWidthInch - 8) / 2;
    // With 6 line ends this is 72 + 36 * 7 = 324, or 1.5 inches down the sheet.
    const int pictureTop = 72 + 36 * (listingLineEnds + 1); // 1/216 inch
    int faults = 0;
    // The 44 bands cover 352 rows; the last two lie below the screen and must come out bare.
    for (int y = 0; y < 352; ++y) {
        const int top = pictureTop + 24 * (y / 8) + 3 * (y % 8);
        const int py = pixelOf((top + 1.5) / 216);
        for (int x = 0; x < screenWidth; ++x) {
            const uint8_t want = screen.lit(x, y) ? 255 : 0;
            for (int dot = 0; dot < 3; ++dot) {
                // A column is only 1.25 pixels wide at 300 per inch, so the half step to its
                // middle matters.
                const int px = pixelOf(left + (3 * x + dot + 0.5) / 240);
                faulty(faults, raster.inkAt(px, py) != want, "a dot", x, y);
            }
        }
    }
    // The bounds of the bare paper stand off by a pixel, since the picture's edges can fall inside
    // a pixel. The side strips start at the picture's top, which keeps the listing's ink out of
    // the count.
    const int bottom = pixelOf((pictureTop + 44 * 24) / 216.0) + 1;
    const int topPixel = pixelOf(pictureTop / 216.0) - 1;
    faults += inkedPixels(raster, 0, bottom, raster.width, raster.height);
    faults += inkedPixels(raster, 0, topPixel, pixelOf(left) - 1, bottom);
    faults += inkedPixels(raster, pixelOf(left + 8) + 1, topPixel, raster.width, bottom);
    return faults;
}

int laserPictureFaults(const PageRaster& raster, const Screen& screen, bool bigPicture,
                       int listingLineEnds) {
    const int left = 71 + 30;
    const int top = static_cast<int>(std::floor(187.5 + 50 * listingLineEnds));
    const int s = bigPicture ? 2 : 1; // device pixels per raster dot, across and down
    // The big picture drops the screen's columns from 472 on, so they aren't compared and the
    // paper there must be bare.
    const int columns = bigPicture ? 472 : screenWidth;
    int faults = 0;
    for (int y = 0; y < screenHeight; ++y) {
        for (int rep = 0; rep < laserRepeat(y); ++rep) {
            // For screen row 2, six raster rows come before it (4 + 2): with top at 487 it starts
            // at 493 in the small picture and at 499 in the big one.
            const int row = top + s * (laserRowsBefore(y) + rep);
            for (int x = 0; x < columns; ++x) {
                const uint8_t want = screen.lit(x, y) ? 255 : 0;
                // Two raster dots per screen pixel, each s × s device pixels.
                for (int dx = 0; dx < 2 * s; ++dx)
                    for (int dy = 0; dy < s; ++dy)
                        faulty(faults, raster.inkAt(left + 2 * s * x + dx, row + dy) != want,
                               "a dot", x, y);
            }
        }
    }
    // Laser dots fall on whole device pixels, so these bounds need no margin: the small picture
    // ends at 101 + 1280 = 1381 across.
    const int right = left + 2 * s * columns;
    const int bottom = top + s * laserRowsBefore(screenHeight);
    faults += inkedPixels(raster, 0, bottom, raster.width, raster.height);
    faults += inkedPixels(raster, 0, top, left, bottom);
    faults += inkedPixels(raster, right, top, raster.width, bottom);
    return faults;
}

} // namespace velmora::printview::test
