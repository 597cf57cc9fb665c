#pragma once
// The printer commands that VELMORA's hardcopy and element listing send, as
// the stream decoder hands them on: line-printer text and line ends, the
// dot-matrix bit-image commands and the laser's raster-graphics commands.
// Nothing else is ever decoded.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace velmora::printview {

enum class PrinterKind : uint8_t { dotMatrix, laser };

enum class CommandKind : uint8_t {
    // Either printer: the line printer's texts and line ends.
    text,           // a run of printable characters (data)
    carriageReturn, // 13
    lineFeed,       // 10
    formFeed,       // 12
    // Dot-matrix printer.
    doubleHeight, // ESC w n: value 0 or 1
    lineSpacing,  // ESC 3 n: value n/216 inch
    bitImage,     // ESC Z n1 n2: value columns at 240 dpi, data one byte per column
    // Laser printer.
    reset,            // ESC E
    rasterResolution, // ESC *t#R: value dots per inch
    cursorColumn,     // ESC &a#C: value column
    horizontalMotion, // ESC &k#H: value 1/120 inch per column
    startRaster,      // ESC *r#A: value 0 (left graphics margin) or 1 (at the cursor)
    rasterRow,        // ESC *b#W: value bytes, data the row, leftmost dot in bit 7
    endRaster,        // ESC *rB
};

struct PrinterCommand {
    CommandKind kind = CommandKind::text;
    size_t offset = 0;     // of the command's first byte in the stream
    int value = 0;         // the command's number, as listed above
    size_t dataOffset = 0; // text or picture bytes
    size_t dataLength = 0;
};

// The printer a command belongs to; none for the line printer's texts and
// line ends, which both printers take.
std::optional<PrinterKind> printerOf(CommandKind kind);

// " at offset 123": how a fault names the byte of the stream where it lies.
std::string atOffset(size_t offset);

} // namespace velmora::printview
