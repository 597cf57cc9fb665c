// The two outputs of a capture holding three prints (dot-matrix, small and
// big laser picture): the PNG stacks the three sheets as drawn, the PDF has
// three A4 pages with the pictures as undithered 1-bit images.

#include "print_streams.h"

#include "printview/print_view.h"
#include "support/scratch_folder.h"

#include <gtest/gtest.h>
#include <png.h>

#include <fstream>
#include <iterator>
#include <sstream>

namespace velmora::printview::test {
namespace {

// Each print feeds out its own sheet, so the order here is the order of the sheets in both
// outputs.
std::string threePrints() {
    const Screen screen = knownScreen();
    const std::string listing = knownListing();
    return dotMatrixPrint(screen, listing) + laserPrint(screen, false, listing) +
           laserPrint(screen, true, listing);
}

// Works in the current folder, so a ScratchFolder must be alive in the caller. The temporary
// ofstream closes at the end of its statement, which puts the whole stream on disk before the
// viewer opens it.
int viewFile(const std::string& stream, const std::string& output) {
    std::ofstream("stream.prn", std::ios::binary) << stream;
    std::ostringstream out, err;
    const int status = runPrintView({"stream.prn", output}, out, err);
    EXPECT_EQ(err.str(), "");
    return status;
}

std::string fileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The search resumes one character after each hit, so overlapping matches count too: "aa" is found
// twice in "aaa".
size_t count(const std::string& text, const std::string& part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

TEST(PageFiles, PngStacksTheSheetsAsDrawn) {
    velmora::test::ScratchFolder folder;
    ASSERT_EQ(viewFile(threePrints(), "pages.png"), 0);
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_file(&image, "pages.png"));
    // One byte per pixel, and the row stride of 0 below packs the rows tightly, so pixel x of row
    // y is grey[y * width + x].
    image.format = PNG_FORMAT_GRAY;
    std::vector<uint8_t> grey(PNG_IMAGE_SIZE(image));
    ASSERT_TRUE(png_image_finish_read(&image, nullptr, grey.data(), 0, nullptr));
    const std::vector<Page> pages = pagesOf(threePrints());
    ASSERT_EQ(pages.size(), 3u);
    const int sheetHeight = 3508, gap = 75;
    // Fatal checks, because the loop below indexes grey by these sizes: 3 * 3508 + 2 * 75 = 10674
    // rows.
    ASSERT_EQ(image.width, 2480u);
    ASSERT_EQ(image.height, static_cast<unsigned>(3 * sheetHeight + 2 * gap));
    for (size_t p = 0; p < pages.size(); ++p) {
        const PageRaster raster = rasterOf(pages[p]);
        // Sheets start at rows 0, 3583 and 7166; rows 3508 to 3582 are the first gap.
        const size_t top = p * (sheetHeight + gap);
        size_t differing = 0;
        for (size_t i = 0; i < raster.ink.size(); ++i)
            differing += grey[top * image.width + i] != 255 - raster.ink[i];
        EXPECT_EQ(differing, 0u) << "sheet " << p;
        // The first sheet has no gap above it, and top - 1 would wrap around at 0.
        if (p > 0) {
            EXPECT_EQ(grey[(top - 1) * image.width], 128) << "the gap above sheet " << p;
        }
    }
}

TEST(PageFiles, PdfHasAnA4PagePerSheetWithThePrintersDots) {
    velmora::test::ScratchFolder folder;
    ASSERT_EQ(viewFile(threePrints(), "pages.pdf"), 0);
    const std::string pdf = fileText("pages.pdf");
    EXPECT_EQ(pdf.substr(0, 5), "%PDF-");
    EXPECT_EQ(count(pdf, "/Count 3"), 1u);
    // A4 in points: 210 / 25.4 * 72 by 297 / 25.4 * 72.
    EXPECT_EQ(count(pdf, "/MediaBox [ 0 0 595.275591 841.889764 ]"), 3u);
    // One mask per picture, one bit per dot, not smoothed.
    EXPECT_EQ(count(pdf, "/BitsPerComponent 1"), 3u);
    EXPECT_EQ(count(pdf, "/Interpolate false"), 3u);
}

} // namespace
} // namespace velmora::printview::test
