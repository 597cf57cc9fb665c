#pragma once
// What showing a network in place of the current one changes besides the
// network: the right-hand panel from the readout down to the cursor row,
// the status cell, the readout point with its quantities, the selection
// and the mark position. Kept before and put back after, so that a dialog
// that showed other networks can leave the screen exactly as it found it.

#include "chart/chart_state.h"
#include "platform/image.h"

namespace velmora {

struct PanelView {
    Image panelRows;  // rows 3..21 from column 60
    Image statusCell; // row 25, column 60
    double cursorGammaRe = 0;
    double cursorGammaIm = 0;
    CursorReadout readout;
    double selectedElement = 0;
    double elementReadout = 0;
    double markX = 0;
    double markY = 0;
};

PanelView capturePanelView();
void restorePanelView(const PanelView& view);

} // namespace velmora
