#pragma once
// The laser printer: PCL, 300 dots per inch, A4 portrait. The logical page
// (where the cursor can go) starts 71 dots in from the sheet's left edge and
// is 2338 dots wide; the text area starts below a top margin of 1/2 inch and
// holds 64 lines of 1/6 inch; characters are 10 per inch in a 12-point
// monospaced face.

#include "printview/page_model.h"
#include "printview/printer_commands.h"

#include <cstdint>
#include <span>
#include <string>

namespace velmora::printview {

inline constexpr int laserDotsPerInch = 300;
inline constexpr int laserLogicalLeft = 71;    // dots from the sheet's left edge
inline constexpr int laserLogicalWidth = 2338; // dots
inline constexpr int laserTopMargin = 150;     // dots
inline constexpr int laserLineDots = 50;       // 6 lines per inch
inline constexpr int laserTextLines = 64;
// The cursor sits on the baseline of a line, three quarters of a line below
// the line's top.
inline constexpr double laserFirstBaseline = laserTopMargin + 0.75 * laserLineDots;
inline constexpr int laserDefaultHmi = 12;        // 1/120 inch: 10 characters per inch
inline constexpr int laserDefaultResolution = 75; // raster dots per inch after a reset

struct LaserPrinter {
    double x = 0;                  // cursor, dots from the logical page's left edge
    double y = laserFirstBaseline; // dots from the top of the sheet
    int hmi = laserDefaultHmi;
    int resolution = laserDefaultResolution;
    bool rasterOn = false;
    double rasterLeft = 0;    // dots from the logical page's left edge
    int rasterTop = 0;        // dots from the top of the sheet
    int rasterRows = 0;       // rows sent since raster graphics started
    bool rasterLayer = false; // the current page's last layer holds this picture
};

// Carries out one command; false with a fault for a command that this
// printer does not take, or does not take while raster graphics are on.
bool laserCommand(LaserPrinter& printer, const PrinterCommand& command,
                  std::span<const uint8_t> stream, PrintedPages& printed, std::string& fault);

} // namespace velmora::printview
