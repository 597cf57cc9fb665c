#pragma once
// The cursor over the chart and the readout panel of the readout point.

namespace velmora {

void moveCursorUp();
void moveCursorDown();
void moveCursorLeft();
void moveCursorRight();
void readoutAtCursor();
void placeCursor();
void showReadout();
void printImpedancePanel();
void printGammaPanel();
void cycleImpedancePanelMode();
void toggleGammaPanelMode();
void clearStatusCell();
// The display nudge: v times 1.00002 when the seventh character of its number
// text is "9".
void trimForDisplay(double& v);

} // namespace velmora
