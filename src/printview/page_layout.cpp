// Runs the stream's commands through the two printer models. Texts and line
// ends do not say which printer they are for: they go to the printer of the
// next printer command in the stream (a print sends its listing first), or,
// after the last one, to the printer already in use.
//
// A stream that ends while a page is still in the printer, or turns to the
// other printer then, was cut off: the hardcopy always ends its print with a
// form feed or a printer reset.
//
//   layOutPages ...... the commands in order
//   printerForText ... the look-ahead for texts and line ends
//   turnTo ........... a change of printer

#include "printview/page_layout.h"

#include "printview/dot_matrix_printer.h"
#include "printview/laser_printer.h"
#include "printview/stream_decoder.h"

#include <optional>

namespace velmora::printview {

namespace {

struct Layout {
    std::span<const uint8_t> stream;
    PrintedPages printed;
    DotMatrixPrinter dotMatrix;
    LaserPrinter laser;
    std::optional<PrinterKind> printer; // the one in use
    // Texts and line ends before this offset go to textPrinter.
    size_t textPrinterUntil = 0;
    PrinterKind textPrinter = PrinterKind::dotMatrix;
};

const char* printerName(PrinterKind kind) {
    return kind == PrinterKind::dotMatrix ? "dot-matrix" : "laser";
}

// Looks ahead for the next printer command. A fault ahead ends the look:
// it is reported when the layout reaches it.
void lookAhead(Layout& layout, size_t from) {
    size_t position = from;
    PrinterCommand next;
    std::string ignored;
    while (decodeCommand(layout.stream, position, next, ignored) == DecodeStatus::command) {
        if (const std::optional<PrinterKind> kind = printerOf(next.kind)) {
            layout.textPrinter = *kind;
            layout.textPrinterUntil = next.offset;
            return;
        }
    }
    layout.textPrinter = layout.printer.value_or(PrinterKind::dotMatrix);
    layout.textPrinterUntil = layout.stream.size();
}

PrinterKind printerForText(Layout& layout, const PrinterCommand& command) {
    if (command.offset >= layout.textPrinterUntil) lookAhead(layout, command.offset);
    return layout.textPrinter;
}

bool turnTo(Layout& layout, PrinterKind kind, size_t offset, std::string& fault) {
    if (layout.printer == kind) return true;
    if (layout.printer && layout.printed.pageInPrinter) {
        fault = std::string("the stream turns to the ") + printerName(kind) + " printer" +
                atOffset(offset) + " with a " + printerName(*layout.printer) +
                " page not yet fed out: the print before it is cut off";
        return false;
    }
    layout.printer = kind;
    layout.dotMatrix = DotMatrixPrinter{};
    layout.laser = LaserPrinter{};
    return true;
}

bool carryOut(Layout& layout, const PrinterCommand& command, std::string& fault) {
    const std::optional<PrinterKind> own = printerOf(command.kind);
    const PrinterKind kind = own ? *own : printerForText(layout, command);
    if (!turnTo(layout, kind, command.offset, fault)) return false;
    if (kind == PrinterKind::dotMatrix)
        return dotMatrixCommand(layout.dotMatrix, command, layout.stream, layout.printed, fault);
    return laserCommand(layout.laser, command, layout.stream, layout.printed, fault);
}

// A page is fed in by the first command that inks it.
void markNewPage(Layout& layout, size_t pagesBefore, size_t offset) {
    if (layout.printed.pages.size() > pagesBefore)
        layout.printed.pages.back().streamOffset = offset;
}

bool checkEnd(const Layout& layout, std::string& fault) {
    const size_t end = layout.stream.size();
    if (layout.printer == PrinterKind::laser && layout.laser.rasterOn) {
        fault = "stream ends inside raster graphics (no ESC *rB)" + atOffset(end);
        return false;
    }
    if (layout.printed.pageInPrinter) {
        fault = "stream ends" + atOffset(end) +
                " with the page still in the printer (no form feed or reset after it): cut off";
        return false;
    }
    if (layout.printed.pages.empty()) {
        fault = "the stream prints nothing: it ends" + atOffset(end) + " without ink on any page";
        return false;
    }
    return true;
}

} // namespace

bool layOutPages(std::span<const uint8_t> stream, std::vector<Page>& pages, std::string& fault) {
    if (stream.empty()) {
        fault = "empty stream: it ends" + atOffset(0);
        return false;
    }
    Layout layout;
    layout.stream = stream;
    size_t position = 0;
    PrinterCommand command;
    for (;;) {
        const DecodeStatus status = decodeCommand(stream, position, command, fault);
        if (status == DecodeStatus::fault) return false;
        if (status == DecodeStatus::end) break;
        const size_t pagesBefore = layout.printed.pages.size();
        if (!carryOut(layout, command, fault)) return false;
        markNewPage(layout, pagesBefore, command.offset);
        if (layout.printed.pages.size() > pageLimit) {
            fault = "the stream fills more than " + std::to_string(pageLimit) + " pages" +
                    atOffset(command.offset);
            return false;
        }
        if (layout.printed.storedBytes > storedByteLimit) {
            fault = "the stream's pages hold more than " + std::to_string(storedByteLimit >> 20) +
                    " MiB" + atOffset(command.offset);
            return false;
        }
    }
    if (!checkEnd(layout, fault)) return false;
    pages = std::move(layout.printed.pages);
    return true;
}

} // namespace velmora::printview
