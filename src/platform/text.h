#pragma once
// The 80x25 text grid over the graphics: a text position, a text colour and
// printing of code page 437 texts and numbers. A printed cell is overwritten
// whole: the glyph in the text colour on colour 0. Text ignores the viewport.

#include <string_view>

namespace velmora {

void locateText(int row, int column); // 1-based
void setTextColour(int colour);
// Print at the text position, which advances; past column 80 printing goes
// on at column 1 of the next row, and nothing is drawn below row 25.
void printText(std::string_view cp437);
// The text position set to (row, column), then the text printed there.
void printAt(int row, int column, std::string_view cp437);
// Column 1 of the next row (no scrolling).
void printLineEnd();
// The number text of v followed by one blank.
void printNumber(double v);
// v through a picture format such as "+#.####^^^^".
void printUsing(std::string_view format, double v);

// Draw one character cell at (row, column) in the given colour.
void drawCharacterCell(int row, int column, unsigned char code, int colour);

} // namespace velmora
