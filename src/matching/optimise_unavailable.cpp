// ctrl-O in the browser page, which is built without the optimiser's
// library: a short text in the prompt area says so.

#include "matching/optimise_dialog.h"

#include "platform/screen.h"
#include "platform/text.h"
#include "platform/timing.h"
#include "program/program.h"
#include "ui/screen_layout.h"

namespace velmora {

void optimiseBand() {
    beep();
    savePromptArea();
    clearPromptArea();
    printText(g.ui.texts.textOptimiseUnavailable);
    waitSeconds(2);
    setViewportWhole();
    putImage(promptAreaLeft, promptAreaTop, g.ui.promptAreaImage, PutMode::replace);
    setChartViewport();
}

} // namespace velmora
