/*
 * Writes the pages through one cairo PDF surface, scaling each from the painter's inches to PDF
 * points. Errors are gathered at the end, and a failed file is removed.
 */
#include "printview/pdf_writer.h"

#include "printview/page_painter.h"

#include <cairo-pdf.h>
#include <cstdio>

namespace velmora::printview {

namespace {

constexpr double pointsPerInch = 72;

} // namespace

bool writePagesPdf(const std::string& path, const std::vector<Page>& pages, std::string& error) {
    const Paper first = pages.empty() ? a4Paper : pages.front().paper;
    cairo_surface_t* pdf = cairo_pdf_surface_create(path.c_str(), first.widthInch * pointsPerInch,
                                                    first.heightInch * pointsPerInch);
    cairo_pdf_surface_set_metadata(pdf, CAIRO_PDF_METADATA_CREATOR, "velmora-print-view");
    cairo_t* cr = cairo_create(pdf);
    for (const Page& page : pages) {
        // The size has to be set before anything is drawn on the page. A4 comes to about 595.28 by
        // 841.89 points.
        cairo_pdf_surface_set_size(pdf, page.paper.widthInch * pointsPerInch,
                                   page.paper.heightInch * pointsPerInch);
        // Save and restore keep the scale to one page; without them the second would be drawn 72
        // times too large.
        cairo_save(cr);
        cairo_scale(cr, pointsPerInch, pointsPerInch);
        paintPage(cr, page);
        cairo_restore(cr);
        cairo_show_page(cr);
    }
    cairo_status_t status = cairo_status(cr);
    cairo_destroy(cr);
    // Finishing writes out the rest of the document, so a write error may show only in the surface
    // status read after it.
    cairo_surface_finish(pdf);
    if (status == CAIRO_STATUS_SUCCESS) status = cairo_surface_status(pdf);
    cairo_surface_destroy(pdf);
    if (status != CAIRO_STATUS_SUCCESS) {
        error = "cannot write '" + path + "': " + cairo_status_to_string(status);
        std::remove(path.c_str());
        return false;
    }
    return true;
}

} // namespace velmora::printview
