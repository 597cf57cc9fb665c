#pragma once
// Test support: the screen read back, as text cells and as the chart
// viewport's pixels.

#include <cstdint>
#include <string>
#include <vector>

namespace velmora::test {

// Cells row, column .. column + width - 1 read back from their pixels as
// code page 437 bytes; "?" for a cell that is no glyph.
std::string cells(int row, int column, int width);
// A pixel in chart coordinates (the chart viewport's origin is (1, 1)).
int chartPixel(int x, int y);
// The chart viewport's pixels, row by row.
std::vector<uint8_t> chartArea();
int pixelsOfColour(int colour); // in the chart viewport
// Where two chart areas differ, for a failure message: the number of
// pixels and the first few as "(x,y) got/want", in chart coordinates.
std::string chartDifferences(const std::vector<uint8_t>& got, const std::vector<uint8_t>& want);

} // namespace velmora::test
