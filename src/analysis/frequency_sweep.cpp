// The frequency sweep (!): f0 stepped from a start to a stop frequency, the
// network evaluated at every frequency with one point per arc and its end
// point marked and recorded.
//
//   askSweepValue ..... one of the three numbers, in the prompt area
//   showSweepDisplay .. the running display: K, the title, the ESC hint
//   sweepLimitPassed .. the stop rule on the accumulated frequency
//   displayMayWait .... whether a step may hold its display
//   sweepPass ......... one frequency: counter, f0 row, evaluation, mark, ESC
//   stepFrequency ..... the next frequency, and whether the sweep can still
//                       end by itself
//   endSweep .......... the screen, the points per arc and f0 put back

#include "analysis/frequency_sweep.h"

#include "analysis/mark_recording.h"
#include "analysis/run_display.h"
#include "analysis/run_report.h"
#include "chart/cursor_readout.h"
#include "chart/reference_settings.h"
#include "network/deferred_arcs.h"
#include "platform/failing_step.h"
#include "platform/keyboard.h"
#include "platform/text.h"
#include "program/program.h"
#include "ui/entry_field.h"
#include "ui/screen_layout.h"
#include "ui/text_layout.h"

#include <cmath>
#include <string_view>

namespace velmora {

namespace {

// Taken as typed: no test, no way to cancel.
double askSweepValue(std::string_view prompt) {
    printAt(promptFirstRow, promptColumn, prompt);
    readNumberAfterLabel("f=");
    return g.ui.inputValue;
}

void showSweepDisplay() {
    printAt(promptSecondRow, promptColumn, "     K=            ");
    setTextColour(14);
    printAt(promptFirstRow, promptColumn, "      Sweep        ");
    showEscapeHint();
}

// The frequency is the accumulated sum of the steps, so a stop frequency
// that the additions should reach exactly can be missed by a rounding error.
bool sweepLimitPassed() {
    const AnalysisState& a = g.analysis;
    const double f0 = g.network.f0MHz;
    return a.sweepStepMHz >= 0 ? f0 > a.sweepStopMHz : f0 < a.sweepStopMHz;
}

// A step may hold its display (run_display.h) where the start point stays
// put, so that the readout can wait, f0 is not 0, which asks the f0 question
// in the middle of the step, and the f0 field has its usual width: a wider
// text leaves cells behind that the next steps do not cover.
bool displayMayWait() {
    const double f0 = g.network.f0MHz;
    return !startFollowsFrequency() && f0 != 0 && f0 > -999999 && f0 < 9999999;
}

// The start point's readout at this f0 keeps a quantity of the readout
// before it when one of its steps fails: that one is then printed first.
void settleReadoutBefore() {
    const auto& start = g.network.nodeTable[0];
    if (!readoutIsFresh(start[node::gammaRe], start[node::gammaIm])) showHeldDisplay();
}

// A frequency of 0 is asked again by the f0 question, and the answer is the
// frequency the sweep goes on from. False when the sweep is to end.
bool sweepPass() {
    const double markNumber = g.chart.markCount + 1;
    if (displayMayWait()) {
        settleReadoutBefore();
        if (g.network.elementCount > 0) evaluateRunStep();
        holdSweepStep(markNumber);
    } else {
        showHeldDisplay();
        printSweepStep(markNumber);
        applyDesignFrequency();
    }
    recordRunStep();
    if (recordEndPointMark()) { // the buffer is full: no key test
        noteRunEnding(RunEnding::bufferFull);
        return false;
    }
    if (!escapePressed()) return true;
    noteRunEnding(RunEnding::escape);
    return false;
}

bool sameNumber(double a, double b) {
    return a == b || (std::isnan(a) && std::isnan(b));
}

// A step that leaves f0 where it was (a step of 0, one too small to move
// f0, an addition that overflows) makes every later pass the same one, at
// a point already marked: the sweep then ends only at ESC, and says so to
// the host.
void stepFrequency() {
    double& f0 = g.network.f0MHz;
    const double before = f0;
    assignFinite(f0, f0 + g.analysis.sweepStepMHz);
    setRunEndless(sameNumber(f0, before));
}

void endSweep() {
    setRunEndless(false);
    endRunDisplay();
    g.network.f0MHz = g.analysis.savedF0MHz;
    printDesignFrequency();
    applyDesignFrequency();
}

} // namespace

void runFrequencySweep() {
    AnalysisState& a = g.analysis;
    double& f0 = g.network.f0MHz;
    g.network.pointsPerArc = 1;
    a.savedF0MHz = f0;
    savePromptArea();
    clearPromptArea();
    a.sweepStartMHz = askSweepValue(g.ui.texts.textSweepStartPrompt);
    a.sweepStopMHz = askSweepValue(g.ui.texts.textSweepStopPrompt);
    a.sweepStepMHz = askSweepValue(g.ui.texts.textSweepStepPrompt);
    showSweepDisplay();
    beginRunMarks();
    beginRunReport(RunKind::sweep);
    // An addition that overflows leaves f0 where it was, as every failing
    // step does: the frequency then repeats until ESC.
    for (f0 = a.sweepStartMHz; !sweepLimitPassed(); stepFrequency())
        if (!sweepPass()) break;
    endSweep();
    finishRunReport();
}

} // namespace velmora
