/*
 * Builds up the printed pages and keeps a running byte count as they grow. Ink goes to the last
 * page in the list while pageInPrinter is set; after an eject the next text or layer opens a new
 * page. Dot rows get their bytes only when a dot lands in them, so an empty row vector means a row
 * without ink.
 */
#include "printview/page_model.h"

#include <algorithm>

namespace velmora::printview {

namespace {

bool inside(const DotLayer& layer, int x, int row) {
    return x >= 0 && x < layer.widthDots && row >= 0 && row < layer.heightRows;
}

// Rounded up to whole bytes: 2338 dots take 293 bytes, the last of them with 6 unused bits.
size_t rowBytes(const DotLayer& layer) {
    return static_cast<size_t>(layer.widthDots + 7) / 8;
}

// Rows skipped on the way to the requested one stay empty and count only as vector headers: on an
// empty layer, row 5 adds six entries but bytes for one. Callers check the row first, because a
// negative one would become a huge index here.
std::vector<uint8_t>& rowOf(PrintedPages& printed, DotLayer& layer, int row) {
    const auto r = static_cast<size_t>(row);
    if (r >= layer.rows.size()) {
        printed.storedBytes += (r + 1 - layer.rows.size()) * sizeof(std::vector<uint8_t>);
        layer.rows.resize(r + 1);
    }
    std::vector<uint8_t>& bits = layer.rows[r];
    if (bits.empty()) {
        bits.assign(rowBytes(layer), 0);
        printed.storedBytes += bits.size();
    }
    return bits;
}

} // namespace

Page& inkedPage(PrintedPages& printed, PrinterKind printer) {
    if (!printed.pageInPrinter) {
        printed.pages.push_back(Page{});
        printed.pages.back().printer = printer;
        printed.pageInPrinter = true;
        printed.storedBytes += sizeof(Page);
    }
    return printed.pages.back();
}

// The sheet stays in the list; clearing the flag alone makes the next ink open another.
void ejectPage(PrintedPages& printed) {
    printed.pageInPrinter = false;
}

void startTextRun(PrintedPages& printed, PrinterKind printer, TextRun run) {
    inkedPage(printed, printer).texts.push_back(std::move(run));
    printed.storedBytes += sizeof(TextRun);
}

// Needs a run already started on the last page, since back() is taken without a check.
void extendTextRun(PrintedPages& printed, size_t blanks, char c) {
    std::string& characters = printed.pages.back().texts.back().characters;
    characters.append(blanks, ' ');
    characters += c;
    printed.storedBytes += blanks + 1;
}

// The returned reference holds only until another layer or page is added, as either may move the
// vector's contents. Negative sizes become 0, which makes setDot and setRowBits drop everything.
DotLayer& addDotLayer(PrintedPages& printed, PrinterKind printer, double leftInch, double topInch,
                      int dotsPerInchX, int rowsPerInch, int dotRows, int widthDots,
                      int heightRows) {
    DotLayer layer;
    layer.leftInch = leftInch;
    layer.topInch = topInch;
    layer.dotsPerInchX = dotsPerInchX;
    layer.rowsPerInch = rowsPerInch;
    layer.dotRows = dotRows;
    layer.widthDots = std::max(widthDots, 0);
    layer.heightRows = std::max(heightRows, 0);
    Page& page = inkedPage(printed, printer);
    page.layers.push_back(std::move(layer));
    printed.storedBytes += sizeof(DotLayer);
    return page.layers.back();
}

void setDot(PrintedPages& printed, DotLayer& layer, int x, int row) {
    if (!inside(layer, x, row)) return;
    std::vector<uint8_t>& bits = rowOf(printed, layer, row);
    // Dot 10 is in byte 1, as bit 0x20.
    bits[static_cast<size_t>(x / 8)] |= static_cast<uint8_t>(0x80 >> (x % 8));
}

void setRowBits(PrintedPages& printed, DotLayer& layer, int row, const uint8_t* bytes,
                size_t count) {
    if (row < 0 || row >= layer.heightRows) return;
    const size_t n = std::min(count, rowBytes(layer));
    // A blank row takes no storage. This also returns when n is 0, so bits.back() below has a byte
    // to work on.
    if (std::all_of(bytes, bytes + n, [](uint8_t b) { return b == 0; })) return;
    std::vector<uint8_t>& bits = rowOf(printed, layer, row);
    for (size_t i = 0; i < n; ++i) bits[i] |= bytes[i];
    // Dots past the layer's right edge are off the page.
    const int spare = static_cast<int>(rowBytes(layer) * 8) - layer.widthDots;
    // With 6 spare bits the mask is 0xC0, which keeps the two leftmost dots of the last byte.
    if (spare > 0) bits.back() &= static_cast<uint8_t>(0xFF << spare);
}

} // namespace velmora::printview
