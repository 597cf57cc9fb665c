#pragma once
// The cursor over the chart and the readout panel of the readout point.

namespace velmora {

void moveCursorUp();
void moveCursorDown();
void moveCursorLeft();
void moveCursorRight();
// Chart point (x, y) reached as the cursor keys would reach it, one pixel at
// a time, across and then up or down; where it lies beyond the cursor's box
// the cursor stops at the edge, as they do. The mark position follows.
void moveCursorToward(double x, double y);
void readoutAtCursor();
void placeCursor();
void showReadout();
// Whether a readout of Γ = gr + j gi at the current Z0 and f0 would work
// every quantity out afresh, so that it shows the same whatever readout came
// before it; false where one of its steps would fail and keep a quantity of
// the readout before. Changes nothing.
bool readoutIsFresh(double gr, double gi);
void printImpedancePanel();
void printGammaPanel();
void cycleImpedancePanelMode();
void toggleGammaPanelMode();
void clearStatusCell();
// The display nudge: v times 1.00002 when the seventh character of its number
// text is "9".
void trimForDisplay(double& v);

} // namespace velmora
