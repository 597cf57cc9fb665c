/*
 * Sets up a chart for drawing tests and takes a finished design off again by exclusive-or.
 */
#include "support/chart_screen.h"

#include "chart/marks.h"
#include "network/arc_points.h"
#include "platform/screen.h"
#include "program/program.h"
#include "ui/screen_layout.h"

namespace velmora::test {

void englishChartScreen(double z0Ohm, double f0MHz) {
    englishScreen(z0Ohm, f0MHz);
    makeMarkImages();
    g.chart.cfgPointsPerArc = 20;
}

void eraseTheDesign() {
    setChartViewport();
    // The drawn flags matter: exclusive-or of an absent mark would paint it.
    if (g.network.nodeTable[1][node::drawn] == 1) toggleEndMark();
    for (int k = 1; k <= 8; ++k)
        if (g.network.nodeTable[static_cast<size_t>(k)][node::drawn] == 1) eraseArc(k);
    if (g.network.nodeTable[0][node::drawn] == 1)
        putImage(g.network.arcPixels[0][0] - 1, g.network.arcPixels[0][1] - 1,
                 g.network.startMarkImage, PutMode::exclusiveOr);
    // No flag is tested here, so the cursor must be on screen beforehand.
    putImage(g.chart.cursorX, g.chart.cursorY, g.network.arcPointImage, PutMode::exclusiveOr);
}

} // namespace velmora::test
