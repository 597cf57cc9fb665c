#pragma once
// The printed pages: where the ink of the texts and of the pictures lands on
// each sheet, in inches from the sheet's top-left corner. Pictures keep the
// printer's own dots, so that the page can be drawn at any resolution
// without losing one.

#include "printview/printer_commands.h"

#include <cstdint>
#include <string>
#include <vector>

namespace velmora::printview {

struct Paper {
    double widthInch = 0;
    double heightInch = 0;
};

// Both printers are fed A4 sheets.
inline constexpr Paper a4Paper{210.0 / 25.4, 297.0 / 25.4};

// Characters printed one beside the other on one line.
struct TextRun {
    double leftInch = 0;
    double baselineInch = 0;
    double pitchInch = 0;        // from one character to the next
    double fontSizeInch = 0;     // the font's em
    double glyphAdvanceInch = 0; // the font's own advance is scaled to this
    double heightScale = 1;      // 2: double height, growing upwards from the baseline
    std::string characters;      // printable ASCII; blanks leave no ink
};

// A grid of printer dots. A dot set in grid row r covers rows r to
// r + dotRows - 1 (a dot-matrix pin is taller than the grid's step, which
// follows the paper feed).
struct DotLayer {
    double leftInch = 0;
    double topInch = 0;
    int dotsPerInchX = 0;
    int rowsPerInch = 0;
    int dotRows = 1;
    int widthDots = 0;
    int heightRows = 0;
    // One entry per grid row up to the last that holds a dot; an empty row
    // holds none. A row's bytes hold eight dots each, the leftmost in bit 7.
    std::vector<std::vector<uint8_t>> rows;
};

struct Page {
    PrinterKind printer = PrinterKind::dotMatrix;
    Paper paper = a4Paper;
    size_t streamOffset = 0; // of the command that put the first ink on it
    std::vector<TextRun> texts;
    std::vector<DotLayer> layers;
};

// The pages a stream prints: those that came out of the printer and the one
// still in it, which exists only once it holds ink. Everything is added
// through the routines below, which count the bytes the pages hold, so that
// a stream of tiny commands cannot make them hold more than a bound.
struct PrintedPages {
    std::vector<Page> pages;
    bool pageInPrinter = false;
    size_t storedBytes = 0;
};

// The page in the printer, fed in if there is none.
Page& inkedPage(PrintedPages& printed, PrinterKind printer);
// The page in the printer comes out; a printer without one feeds blank
// paper, which is not shown.
void ejectPage(PrintedPages& printed);

// A new line of text on the page in the printer, and a character at its end
// after `blanks` blanks.
void startTextRun(PrintedPages& printed, PrinterKind printer, TextRun run);
void extendTextRun(PrintedPages& printed, size_t blanks, char c);

// A layer on the page in the printer, covering `widthDots` × `heightRows`
// from the given corner.
DotLayer& addDotLayer(PrintedPages& printed, PrinterKind printer, double leftInch, double topInch,
                      int dotsPerInchX, int rowsPerInch, int dotRows, int widthDots,
                      int heightRows);
// Dots outside the layer are not on the paper and are dropped.
void setDot(PrintedPages& printed, DotLayer& layer, int x, int row);
// The bits of a row as sent, leftmost dot in bit 7 of the first byte, cut
// at the layer's width.
void setRowBits(PrintedPages& printed, DotLayer& layer, int row, const uint8_t* bytes,
                size_t count);

} // namespace velmora::printview
