/*
 * Sorts decoded commands by the printer they belong to and words the offset that messages append.
 */
#include "printview/printer_commands.h"

namespace velmora::printview {

std::optional<PrinterKind> printerOf(CommandKind kind) {
    switch (kind) {
    case CommandKind::text:
    case CommandKind::carriageReturn:
    case CommandKind::lineFeed:
    case CommandKind::formFeed:
        return std::nullopt;
    case CommandKind::doubleHeight:
    case CommandKind::lineSpacing:
    case CommandKind::bitImage:
        return PrinterKind::dotMatrix;
    case CommandKind::reset:
    case CommandKind::rasterResolution:
    case CommandKind::cursorColumn:
    case CommandKind::horizontalMotion:
    case CommandKind::startRaster:
    case CommandKind::rasterRow:
    case CommandKind::endRaster:
        return PrinterKind::laser;
    }
    // Reached only by a value outside the enumerators. The switch has no default, so a compiler
    // can warn when a new CommandKind is left unsorted.
    return std::nullopt;
}

std::string atOffset(size_t offset) {
    return " at offset " + std::to_string(offset);
}

} // namespace velmora::printview
