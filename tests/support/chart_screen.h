#pragma once
// Test support for the chart screen: an English screen set up as after
// start-up, text cells and chart pixels read back.

#include <cstdint>
#include <string>
#include <vector>

namespace velmora::test {

// Language E with its texts, the frame, the key legend and the small images;
// Z0, f0 and 20 points per arc. No overlay, no cursor.
void englishChartScreen(double z0Ohm, double f0MHz);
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
// Everything a design puts on the chart taken off again: the end mark, the
// arcs, the start mark and the cursor, each put once more by exclusive-or.
void eraseTheDesign();

} // namespace velmora::test
