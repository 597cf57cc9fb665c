#pragma once
// Test fixtures for the print viewer: a known screen and the bytes that the
// hardcopy sends for it, encoded here straight from the printer commands the
// program is to send (the listing's lines, the dot-matrix bit-image bands,
// the laser's raster rows with their repeat counts), and the pages the
// viewer makes of them.

#include "printview/page_model.h"
#include "printview/page_raster.h"

#include <cstdint>
#include <string>
#include <vector>

namespace velmora::printview::test {

inline constexpr int screenWidth = 640;
inline constexpr int screenHeight = 350;

struct Screen {
    std::vector<uint8_t> colour = std::vector<uint8_t>(screenWidth * screenHeight, 0);
    // Rows below the screen (the dot-matrix picture's last band) read as blank.
    bool lit(int x, int y) const {
        return y < screenHeight && colour[static_cast<size_t>(y * screenWidth + x)] != 0;
    }
    void set(int x, int y, uint8_t c) { colour[static_cast<size_t>(y * screenWidth + x)] = c; }
};

// Asymmetric on purpose: the corners differ, colours 1..15 all count as
// lit, and a scatter of pixels shows swapped or shifted rows and columns.
Screen knownScreen();

// The listing of one shunt capacitor at f0 = 100 MHz, Z0 = 50 ohm, with the
// line ends it sends.
std::string knownListing();
// The line ends in knownListing.
inline constexpr int knownListingLineEnds = 6;

std::string dotMatrixPrint(const Screen& screen, const std::string& listing);
std::string laserPrint(const Screen& screen, bool bigPicture, const std::string& listing);

// Laser raster rows sent for screen row y, and the rows before it.
int laserRepeat(int y);
int laserRowsBefore(int y);

std::vector<uint8_t> bytesOf(const std::string& s);
// The pages of a stream that must lay out.
std::vector<Page> pagesOf(const std::string& stream);
PageRaster rasterOf(const Page& page);
// Inked pixels in [x0, x1) × [y0, y1).
int inkedPixels(const PageRaster& raster, int x0, int y0, int x1, int y1);

// The printed picture of `screen` below a listing of `listingLineEnds`
// lines, drawn at 300 pixels per inch: the number of its dots that do not
// show their screen pixel (a lit pixel's dot bare, an unlit pixel's dot
// inked, looked at in the dot's middle), plus the inked pixels on the
// paper beside and below the picture. The first few are reported.
int dotMatrixPictureFaults(const PageRaster& raster, const Screen& screen, int listingLineEnds);
int laserPictureFaults(const PageRaster& raster, const Screen& screen, bool bigPicture,
                       int listingLineEnds);

} // namespace velmora::printview::test
