// The calculator's error text and its fault handler.

#include "calculator/calculator_fault.h"

#include "calculator/calculator_panel.h"
#include "platform/text.h"
#include "platform/timing.h"
#include "program/program.h"

namespace velmora {

// Leaves resultShown alone, so callers must clear it.
void showCalcError() {
    locateText(resultRectangularRow, fieldAColumn);
    printText(g.ui.texts.textError);
    locateText(resultPolarRow, fieldAColumn);
    printText(g.ui.texts.textError);
}

void calcFault() {
    showCalcError();
    beep();
    waitSeconds(1);
    beep();
    // Makes calcCompute return before printing, and stops N and D copying resultRe and resultIm,
    // which may already be stored.
    g.calculator.resultShown = 0;
}

} // namespace velmora
