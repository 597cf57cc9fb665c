// The laser printer's cursor, raster graphics and page. The page is printed
// when the printer is reset, when a form feed comes, or when a line feed
// passes the last line of the text area; a page without ink is not fed out.
// Between the start and the end of raster graphics the printer takes raster
// rows only: any other command there means the picture's bytes went astray.
//
//   laserCommand ... one command
//   printText ...... characters, cut at the logical page's right edge
//   startRaster, rasterRow, endRaster

#include "printview/laser_printer.h"

#include <algorithm>
#include <cmath>

namespace velmora::printview {

namespace {

constexpr int sheetDots = static_cast<int>(a4Paper.heightInch * laserDotsPerInch + 0.5);
constexpr double lastBaseline = laserFirstBaseline + (laserTextLines - 1) * laserLineDots;
constexpr double fontSizeInch = 12.0 / 72;

double columnDots(const LaserPrinter& printer) {
    return printer.hmi * double(laserDotsPerInch) / 120;
}

void feedPage(LaserPrinter& printer, PrintedPages& printed) {
    ejectPage(printed);
    printer.y = laserFirstBaseline;
}

void lineFeed(LaserPrinter& printer, PrintedPages& printed) {
    printer.y += laserLineDots;
    if (printer.y > lastBaseline) feedPage(printer, printed);
}

void reset(LaserPrinter& printer, PrintedPages& printed) {
    ejectPage(printed);
    printer = LaserPrinter{};
}

TextRun newRun(const LaserPrinter& printer) {
    TextRun run;
    run.leftInch = (laserLogicalLeft + printer.x) / laserDotsPerInch;
    run.baselineInch = printer.y / laserDotsPerInch;
    run.pitchInch = columnDots(printer) / laserDotsPerInch;
    run.fontSizeInch = fontSizeInch;
    run.glyphAdvanceInch = 0.1;
    return run;
}

void printText(LaserPrinter& printer, std::span<const uint8_t> characters, PrintedPages& printed) {
    bool runOpen = false;
    size_t blanks = 0;
    for (const uint8_t c : characters) {
        // Past the right edge characters are dropped: the line does not wrap.
        if (printer.x + columnDots(printer) > laserLogicalWidth) return;
        if (c == ' ') {
            blanks += runOpen ? 1 : 0;
        } else {
            if (!runOpen) startTextRun(printed, PrinterKind::laser, newRun(printer));
            runOpen = true;
            extendTextRun(printed, blanks, static_cast<char>(c));
            blanks = 0;
        }
        printer.x += columnDots(printer);
    }
}

void startRaster(LaserPrinter& printer, int atCursor) {
    printer.rasterOn = true;
    printer.rasterLeft = atCursor != 0 ? printer.x : 0;
    printer.rasterTop = static_cast<int>(std::floor(printer.y));
    printer.rasterRows = 0;
    printer.rasterLayer = false;
}

int rasterStep(const LaserPrinter& printer) {
    return laserDotsPerInch / printer.resolution;
}

// The picture's layer, made when its first dot comes.
DotLayer& rasterLayer(LaserPrinter& printer, PrintedPages& printed) {
    if (printer.rasterLayer) return inkedPage(printed, PrinterKind::laser).layers.back();
    printer.rasterLayer = true;
    const int step = rasterStep(printer);
    const double left = laserLogicalLeft + printer.rasterLeft;
    const int width = static_cast<int>((laserLogicalWidth - printer.rasterLeft) / step);
    const int height = std::max(0, sheetDots - printer.rasterTop) / step;
    return addDotLayer(printed, PrinterKind::laser, left / laserDotsPerInch,
                       double(printer.rasterTop) / laserDotsPerInch, printer.resolution,
                       printer.resolution, 1, width, height);
}

// Rows below the sheet's foot are not printed; they still move the picture
// on.
void rasterRow(LaserPrinter& printer, std::span<const uint8_t> bytes, PrintedPages& printed) {
    const bool ink = std::any_of(bytes.begin(), bytes.end(), [](uint8_t b) { return b != 0; });
    if (ink)
        setRowBits(printed, rasterLayer(printer, printed), printer.rasterRows, bytes.data(),
                   bytes.size());
    ++printer.rasterRows;
}

// The cursor goes on below the picture, at its left edge.
void endRaster(LaserPrinter& printer) {
    printer.rasterOn = false;
    printer.x = printer.rasterLeft;
    printer.y = printer.rasterTop + double(printer.rasterRows) * rasterStep(printer);
}

bool refuse(const PrinterCommand& command, const char* why, std::string& fault) {
    fault = why + atOffset(command.offset);
    return false;
}

bool rasterCommand(LaserPrinter& printer, const PrinterCommand& command,
                   std::span<const uint8_t> data, PrintedPages& printed, std::string& fault) {
    switch (command.kind) {
    case CommandKind::rasterRow:
        rasterRow(printer, data, printed);
        return true;
    case CommandKind::endRaster:
        endRaster(printer);
        return true;
    default:
        return refuse(command, "a command other than a raster row while raster graphics are on",
                      fault);
    }
}

} // namespace

bool laserCommand(LaserPrinter& printer, const PrinterCommand& command,
                  std::span<const uint8_t> stream, PrintedPages& printed, std::string& fault) {
    const std::span<const uint8_t> data = stream.subspan(command.dataOffset, command.dataLength);
    if (printer.rasterOn) return rasterCommand(printer, command, data, printed, fault);
    switch (command.kind) {
    case CommandKind::text:
        printText(printer, data, printed);
        return true;
    case CommandKind::carriageReturn:
        printer.x = 0;
        return true;
    case CommandKind::lineFeed:
        lineFeed(printer, printed);
        return true;
    case CommandKind::formFeed:
        feedPage(printer, printed);
        return true;
    case CommandKind::reset:
        reset(printer, printed);
        return true;
    case CommandKind::rasterResolution:
        printer.resolution = command.value;
        return true;
    case CommandKind::cursorColumn:
        printer.x = std::min(command.value * columnDots(printer), double(laserLogicalWidth));
        return true;
    case CommandKind::horizontalMotion:
        printer.hmi = command.value;
        return true;
    case CommandKind::startRaster:
        startRaster(printer, command.value);
        return true;
    case CommandKind::rasterRow:
        return refuse(command, "a raster row before raster graphics start", fault);
    case CommandKind::endRaster:
        return refuse(command, "an end of raster graphics that never started", fault);
    default:
        return refuse(command, "a dot-matrix command for the laser printer", fault);
    }
}

} // namespace velmora::printview
