// The screen and keyboard steps that the sweep and the Monte Carlo run share.
//
//   cursor, hint ...... the cursor hidden and shown, the ESC hint
//   running display ... a step's counters (and a sweep's f0 and readout),
//                       printed at once or held until someone may see them
//   escapePressed ..... the key check between two steps

#include "analysis/run_display.h"

#include "chart/reference_settings.h"
#include "network/deferred_arcs.h"
#include "platform/keyboard.h"
#include "platform/screen.h"
#include "platform/text.h"
#include "program/program.h"
#include "ui/screen_layout.h"
#include "ui/text_layout.h"

namespace velmora {

namespace {

constexpr char escapeKey = 27;

// The cursor is the one-pixel arc-point image: a second put takes it off.
void toggleCursorPixel() {
    putImage(g.chart.cursorX, g.chart.cursorY, g.network.arcPointImage, PutMode::exclusiveOr);
}

void printSweepCounter(double markNumber) {
    locateText(promptSecondRow, promptColumnAfter("     K="));
    printNumber(markNumber);
}

void printTrialCounters(double trial, double markNumber) {
    locateText(promptSecondRow, promptColumnAfter("N="));
    printNumber(trial);
    printLineEnd();
    locateText(promptSecondRow, promptColumnAfter("N=       K="));
    printNumber(markNumber);
    printLineEnd();
}

void showHeldSweepStep(const HeldRunDisplay& held) {
    double& f0 = g.network.f0MHz;
    const double current = f0;
    f0 = held.fMHz;
    printSweepStep(held.markNumber);
    showStartReadout();
    f0 = current;
}

} // namespace

void showEscapeHint() {
    setTextColour(14);
    locateText(runHintRow, panelColumn);
    printText(g.ui.texts.textPressEscToQuit);
    setTextColour(15);
}

void beginRunMarks() {
    g.chart.markCount = 0;
    g.analysis.heldDisplay = HeldRunDisplay{};
    toggleCursorPixel();
}

void endRunDisplay() {
    showHeldDisplay();
    locateText(runHintRow, panelColumn);
    printText("                   ");
    toggleCursorPixel();
    setViewportWhole();
    putImage(promptAreaLeft, promptAreaTop, g.ui.promptAreaImage, PutMode::replace);
    setChartViewport();
    g.network.pointsPerArc = g.chart.cfgPointsPerArc;
}

bool escapePressed() {
    if (checkShowsScreen()) showHeldDisplay();
    const std::string key = checkKey();
    return key.size() == 1 && key[0] == escapeKey;
}

void printDesignFrequency() {
    locateText(f0Row, panelColumn);
    printUsing("#######.####", g.network.f0MHz);
    printText(" MHz");
}

void printSweepStep(double markNumber) {
    printSweepCounter(markNumber);
    printDesignFrequency();
}

void holdSweepStep(double markNumber) {
    g.analysis.heldDisplay = {HeldRunDisplay::Kind::sweepStep, 0, markNumber, g.network.f0MHz};
}

void holdTrial(double trial, double markNumber) {
    g.analysis.heldDisplay = {HeldRunDisplay::Kind::trial, trial, markNumber, 0};
}

void showHeldDisplay() {
    drawDeferredArcs();
    HeldRunDisplay& held = g.analysis.heldDisplay;
    const HeldRunDisplay shown = held;
    held.kind = HeldRunDisplay::Kind::none;
    switch (shown.kind) {
    case HeldRunDisplay::Kind::sweepStep:
        showHeldSweepStep(shown);
        break;
    case HeldRunDisplay::Kind::trial:
        printTrialCounters(shown.trial, shown.markNumber);
        break;
    case HeldRunDisplay::Kind::none:
        break;
    }
}

} // namespace velmora
