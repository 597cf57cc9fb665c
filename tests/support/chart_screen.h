#pragma once
// Test support for the chart screen: an English screen set up as after
// start-up, text cells and chart pixels read back.

#include "support/english_screen.h"
#include "support/screen_cells.h"

namespace velmora::test {

// The English screen (englishScreen) with the marks' small images as well.
void englishChartScreen(double z0Ohm, double f0MHz);
// Everything a design puts on the chart taken off again: the end mark, the
// arcs, the start mark and the cursor, each put once more by exclusive-or.
void eraseTheDesign();

} // namespace velmora::test
