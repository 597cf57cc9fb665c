// Each sheet is drawn and written on its own, so that only one sheet's
// picture is held at a time.

#include "printview/png_writer.h"

#include "printview/page_raster.h"

#include <png.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace velmora::printview {

namespace {

constexpr double metresPerInch = 0.0254;

// Plain pointers without a destructor, so a libpng jump skips no cleanup here; writePagesPng
// opens, creates and releases all three.
struct PngFile {
    std::FILE* file = nullptr;
    png_structp png = nullptr;
    png_infop info = nullptr;
};

// libpng reports its errors by a long jump back into the routine that set
// the jump: every routine below that calls it sets its own and holds no
// object that needs a destructor.
bool startPng(PngFile& f, int width, int height) {
    if (setjmp(png_jmpbuf(f.png))) return false;
    png_init_io(f.png, f.file);
    png_set_IHDR(f.png, f.info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height),
                 8, PNG_COLOR_TYPE_GRAY, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    // PNG states its density in pixels per metre: 300 / 0.0254 is 11811.02, and adding 0.5 before
    // the cast rounds it to 11811.
    const auto perMetre = static_cast<png_uint_32>(rasterDotsPerInch / metresPerInch + 0.5);
    png_set_pHYs(f.png, f.info, perMetre, perMetre, PNG_RESOLUTION_METER);
    png_write_info(f.png, f.info);
    return true;
}

bool writeRow(PngFile& f, png_bytep row) {
    if (setjmp(png_jmpbuf(f.png))) return false;
    png_write_row(f.png, row);
    return true;
}

bool endPng(PngFile& f) {
    if (setjmp(png_jmpbuf(f.png))) return false;
    png_write_end(f.png, nullptr);
    return true;
}

// Ink and grey run opposite ways: ink 255 becomes 0 (black), ink 0 becomes 255 (white). The row
// must already hold the raster's width.
bool writeSheet(PngFile& f, const PageRaster& raster, std::vector<png_byte>& row) {
    const size_t width = static_cast<size_t>(raster.width);
    for (size_t y = 0; y < static_cast<size_t>(raster.height); ++y) {
        for (size_t x = 0; x < width; ++x)
            row[x] = static_cast<png_byte>(255 - raster.ink[y * width + x]);
        if (!writeRow(f, row.data())) return false;
    }
    return true;
}

// Shares the row buffer with writeSheet, which overwrites every pixel of it, so no grey carries
// over into the next sheet.
bool writeGap(PngFile& f, std::vector<png_byte>& row) {
    std::fill(row.begin(), row.end(), pngGapGrey);
    for (int y = 0; y < pngSheetGap; ++y)
        if (!writeRow(f, row.data())) return false;
    return true;
}

bool writeSheets(PngFile& f, const std::vector<Page>& pages, std::string& error) {
    PageRaster raster;
    std::vector<png_byte> row;
    for (size_t i = 0; i < pages.size(); ++i) {
        if (!rasterizePage(pages[i], rasterDotsPerInch, raster, error)) return false;
        // The header needs the whole height before the first row goes out, so it waits for the
        // first sheet's raster. Three sheets of height H give 3 * (H + 75) - 75 = 3H + 150, with
        // no gap after the last. Width and height are fixed here, so every later sheet must have
        // the first one's size.
        if (i == 0) {
            const int height =
                static_cast<int>(pages.size()) * (raster.height + pngSheetGap) - pngSheetGap;
            if (!startPng(f, raster.width, height)) return false;
            row.resize(static_cast<size_t>(raster.width));
        }
        if (i > 0 && !writeGap(f, row)) return false;
        if (!writeSheet(f, raster, row)) return false;
    }
    return endPng(f);
}

} // namespace

bool writePagesPng(const std::string& path, const std::vector<Page>& pages, std::string& error) {
    // Refused before the file is opened, so an existing file at the path stays as it was.
    if (pages.empty() || pages.size() > pngPageLimit) {
        error = "the stream prints " + std::to_string(pages.size()) + " pages";
        // A non-empty list here is over the limit, so index 20, the 21st page, exists.
        if (!pages.empty())
            error += ", page " + std::to_string(pngPageLimit + 1) +
                     atOffset(pages[pngPageLimit].streamOffset);
        error += "; a PNG holds 1 to " + std::to_string(pngPageLimit) + " (write a PDF instead)";
        return false;
    }
    PngFile f;
    f.file = std::fopen(path.c_str(), "wbe");
    if (f.file == nullptr) {
        error = "cannot write '" + path + "'";
        return false;
    }
    f.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    f.info = f.png ? png_create_info_struct(f.png) : nullptr;
    std::string drawError;
    // drawError is filled only when drawing fails; a libpng failure leaves it empty, which selects
    // the message below.
    bool ok = f.png && f.info && writeSheets(f, pages, drawError);
    png_destroy_write_struct(&f.png, &f.info);
    // fclose stands first so that it runs even after a failure; buffered bytes that cannot be
    // written may show up only here.
    ok = std::fclose(f.file) == 0 && ok;
    if (!ok) {
        error = drawError.empty() ? "cannot write '" + path + "'" : drawError;
        // A partly written picture is not left behind.
        std::remove(path.c_str());
    }
    return ok;
}

} // namespace velmora::printview
