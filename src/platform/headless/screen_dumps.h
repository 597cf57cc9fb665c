#pragma once
// The screen written out at the end of a run: as an 8-bit indexed PNG whose
// pixel values are the colour numbers, and as a text dump of the 80x25 cells
// read back from their pixels.

#include <string>

namespace velmora {

bool writeScreenshot(const std::string& path);
bool writeTextDump(const std::string& path);

// The character a cell shows, read from its pixels: the code page 437 code of
// the glyph whose lit pixels it holds exactly (in any one colour on colour 0),
// 32 for an all-dark cell, -1 for anything else.
int readCellCharacter(int row, int column);

// The 80 cells of a text row (1-based) as UTF-8, unreadable cells as "·".
std::string readScreenRow(int row);

} // namespace velmora
