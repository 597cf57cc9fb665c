/*
 * Draws one page into an 8-bit alpha surface, scaled so that the painter can work in inches, and
 * copies the coverage out as a packed grey picture.
 */
#include "printview/page_raster.h"

#include "printview/page_painter.h"

#include <algorithm>
#include <cairo.h>
#include <cmath>

namespace velmora::printview {

// Rounds to the nearest pixel: A4 at 300 dots per inch is 2480 by 3508.
int rasterPixels(double inches, int dotsPerInch) {
    return static_cast<int>(std::lround(inches * dotsPerInch));
}

bool rasterizePage(const Page& page, int dotsPerInch, PageRaster& raster, std::string& error) {
    raster.width = rasterPixels(page.paper.widthInch, dotsPerInch);
    raster.height = rasterPixels(page.paper.heightInch, dotsPerInch);
    // The ink is the alpha of an A8 surface: the painter's black.
    cairo_surface_t* surface =
        cairo_image_surface_create(CAIRO_FORMAT_A8, raster.width, raster.height);
    // cairo hands back an object in an error state instead of null, so the drawing calls can run
    // on and one check after them is enough.
    cairo_t* cr = cairo_create(surface);
    cairo_scale(cr, dotsPerInch, dotsPerInch);
    paintPage(cr, page);
    cairo_surface_flush(surface);
    // Read before the context is destroyed, as its status goes with it.
    const cairo_status_t status = cairo_status(cr);
    cairo_destroy(cr);
    if (status != CAIRO_STATUS_SUCCESS || cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        error = std::string("cannot draw the page: ") + cairo_status_to_string(status);
        cairo_surface_destroy(surface);
        return false;
    }
    const unsigned char* data = cairo_image_surface_get_data(surface);
    // cairo may pad its rows, so each is copied from its stride to a place exactly width bytes
    // after the last.
    const size_t stride = static_cast<size_t>(cairo_image_surface_get_stride(surface));
    const size_t width = static_cast<size_t>(raster.width);
    raster.ink.resize(width * static_cast<size_t>(raster.height));
    for (size_t y = 0; y < static_cast<size_t>(raster.height); ++y)
        std::copy(data + y * stride, data + y * stride + width,
                  raster.ink.begin() + static_cast<ptrdiff_t>(y * width));
    cairo_surface_destroy(surface);
    return true;
}

} // namespace velmora::printview
