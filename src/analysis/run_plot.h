#pragma once
// The plot of the last finished run (ctrl-G), over the whole screen: for a
// sweep the SWR against frequency (and, of a network whose L or C has a
// finite Q, its loss in dB on a scale of its own), for a Monte Carlo run the histogram of
// the trials' SWR. W prints it; any other key puts the screen back as it
// was. With no run finished since start-up or the last restart: a beep.

namespace velmora {

// The plot area in screen pixels: plotColumns (plot_state.h) wide.
inline constexpr int plotLeft = 56;
inline constexpr int plotRight = 615;
inline constexpr int plotTop = 63;
inline constexpr int plotBottom = 287;

// The colours of the plot.
inline constexpr int plotCurveColour = 14;
inline constexpr int plotBandColour = 1;
inline constexpr int plotBarColour = 11;
inline constexpr int plotLimitColour = 12; // SWR 2, the yield lines, what lies beyond the top
inline constexpr int plotLossColour = 13;  // a sweep's loss and its scale, at the right

void showRunPlot();

// The plot drawn on the whole screen, without waiting for a key.
void drawRunPlot();
// The SWR at the top of the sweep plot's axis.
double sweepPlotTop();
// The screen row (y) of an SWR on an axis from 1 to `top`.
int plotRowOf(double swr, double top);

} // namespace velmora
