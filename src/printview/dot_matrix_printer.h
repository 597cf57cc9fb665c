#pragma once
// The dot-matrix printer: a 9-pin printer with ESC/P commands, 80 columns of
// 10 characters per inch on an 8-inch print line, A4 sheets on continuous
// feed. Bit images are 8 pins high, a pin every 1/72 inch; the paper moves
// in steps of 1/216 inch.

#include "printview/page_model.h"
#include "printview/printer_commands.h"

#include <cstdint>
#include <span>
#include <string>

namespace velmora::printview {

inline constexpr int dotMatrixDotsPerInch = 240;   // bit-image columns of ESC Z
inline constexpr int dotMatrixFeedPerInch = 216;   // paper feed steps
inline constexpr int dotMatrixPinRows = 3;         // feed steps from one pin to the next
inline constexpr int dotMatrixLineDots = 1920;     // the 8-inch print line
inline constexpr int dotMatrixColumnDots = 24;     // 10 characters per inch
inline constexpr int dotMatrixTopOfForm = 72;      // the first line's top pin, 1/3 inch down
inline constexpr int dotMatrixDefaultSpacing = 36; // 1/6 inch
// The print line sits in the middle of the sheet.
inline constexpr double dotMatrixLineLeftInch = (a4Paper.widthInch - 8.0) / 2;

struct DotMatrixPrinter {
    int x = 0;                  // 1/240 inch from the left end of the print line
    int y = dotMatrixTopOfForm; // the top pin, 1/216 inch from the top of the sheet
    int lineSpacing = dotMatrixDefaultSpacing;
    bool doubleHeight = false;
};

// Carries out one command; false with a fault for a command that this
// printer does not take.
bool dotMatrixCommand(DotMatrixPrinter& printer, const PrinterCommand& command,
                      std::span<const uint8_t> stream, PrintedPages& printed, std::string& fault);

} // namespace velmora::printview
