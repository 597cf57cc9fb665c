// The dot-matrix printer's head and paper. Text and bit images are placed by
// the position of the head's top pin: a character's capitals take the top
// seven pins (fourteen in double height), a bit-image column all eight.
// The paper is continuous: a line feed past the foot of a sheet goes on to
// the next one, and the form feed moves to the next sheet's top of form.
//
//   dotMatrixCommand ... one command
//   printText .......... characters, with the line wrap at 80 columns
//   printBitImage ...... the columns of ESC Z

#include "printview/dot_matrix_printer.h"

namespace velmora::printview {

namespace {

constexpr int sheetRows = static_cast<int>(a4Paper.heightInch * dotMatrixFeedPerInch + 0.5);
constexpr int capitalRows = 7 * dotMatrixPinRows;
constexpr double fontSizeInch = 9.6 / 72;
constexpr double glyphAdvanceInch = 0.08;

void carriageReturn(DotMatrixPrinter& printer) {
    printer.x = 0;
}

void lineFeed(DotMatrixPrinter& printer, PrintedPages& printed) {
    printer.y += printer.lineSpacing;
    if (printer.y >= sheetRows) {
        ejectPage(printed);
        printer.y -= sheetRows;
    }
}

void formFeed(DotMatrixPrinter& printer, PrintedPages& printed) {
    ejectPage(printed);
    printer.x = 0;
    printer.y = dotMatrixTopOfForm;
}

TextRun newRun(const DotMatrixPrinter& printer) {
    TextRun run;
    run.leftInch = dotMatrixLineLeftInch + double(printer.x) / dotMatrixDotsPerInch;
    const int baseline = printer.y + capitalRows * (printer.doubleHeight ? 2 : 1);
    run.baselineInch = double(baseline) / dotMatrixFeedPerInch;
    run.pitchInch = double(dotMatrixColumnDots) / dotMatrixDotsPerInch;
    run.fontSizeInch = fontSizeInch;
    run.glyphAdvanceInch = glyphAdvanceInch;
    run.heightScale = printer.doubleHeight ? 2 : 1;
    return run;
}

void printText(DotMatrixPrinter& printer, std::span<const uint8_t> characters,
               PrintedPages& printed) {
    bool runOpen = false;
    size_t blanks = 0;
    for (const uint8_t c : characters) {
        if (printer.x + dotMatrixColumnDots > dotMatrixLineDots) {
            // A full line is printed and the head starts the next one.
            carriageReturn(printer);
            lineFeed(printer, printed);
            runOpen = false;
            blanks = 0;
        }
        if (c == ' ') {
            blanks += runOpen ? 1 : 0;
        } else {
            if (!runOpen) startTextRun(printed, PrinterKind::dotMatrix, newRun(printer));
            runOpen = true;
            extendTextRun(printed, blanks, static_cast<char>(c));
            blanks = 0;
        }
        printer.x += dotMatrixColumnDots;
    }
}

// All bit images of a sheet share one layer.
DotLayer& pictureLayer(PrintedPages& printed) {
    Page& page = inkedPage(printed, PrinterKind::dotMatrix);
    if (!page.layers.empty()) return page.layers.front();
    return addDotLayer(printed, PrinterKind::dotMatrix, dotMatrixLineLeftInch, 0,
                       dotMatrixDotsPerInch, dotMatrixFeedPerInch, dotMatrixPinRows,
                       dotMatrixLineDots, sheetRows);
}

// Bit 7 of a column byte fires the top pin. Columns past the print line's
// end are not printed.
void printBitImage(DotMatrixPrinter& printer, std::span<const uint8_t> columns,
                   PrintedPages& printed) {
    for (const uint8_t column : columns) {
        for (int pin = 0; pin < 8 && column != 0; ++pin) {
            if ((column & (0x80 >> pin)) == 0) continue;
            setDot(printed, pictureLayer(printed), printer.x, printer.y + pin * dotMatrixPinRows);
        }
        ++printer.x;
    }
}

} // namespace

bool dotMatrixCommand(DotMatrixPrinter& printer, const PrinterCommand& command,
                      std::span<const uint8_t> stream, PrintedPages& printed, std::string& fault) {
    const std::span<const uint8_t> data = stream.subspan(command.dataOffset, command.dataLength);
    switch (command.kind) {
    case CommandKind::text:
        printText(printer, data, printed);
        return true;
    case CommandKind::carriageReturn:
        carriageReturn(printer);
        return true;
    case CommandKind::lineFeed:
        lineFeed(printer, printed);
        return true;
    case CommandKind::formFeed:
        formFeed(printer, printed);
        return true;
    case CommandKind::doubleHeight:
        printer.doubleHeight = command.value != 0;
        return true;
    case CommandKind::lineSpacing:
        printer.lineSpacing = command.value;
        return true;
    case CommandKind::bitImage:
        printBitImage(printer, data, printed);
        return true;
    default:
        fault = "a laser command for the dot-matrix printer" + atOffset(command.offset);
        return false;
    }
}

} // namespace velmora::printview
