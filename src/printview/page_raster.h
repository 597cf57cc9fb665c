#pragma once
// A printed page drawn as a grey picture, for the PNG output and for
// looking at the page in tests.

#include "printview/page_model.h"

#include <cstdint>
#include <string>
#include <vector>

namespace velmora::printview {

// The PNG's resolution: the laser's own, so that its dots stay whole pixels.
inline constexpr int rasterDotsPerInch = 300;

struct PageRaster {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> ink; // row by row; 0 is bare paper, 255 full black
    uint8_t inkAt(int x, int y) const {
        return ink[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
    }
};

// The sheet's size in pixels at `dotsPerInch`.
int rasterPixels(double inches, int dotsPerInch);

// False with a message if cairo cannot draw it (out of memory).
bool rasterizePage(const Page& page, int dotsPerInch, PageRaster& raster, std::string& error);

} // namespace velmora::printview
