// Z0, f0, the element whose output the readout shows, and the points per arc.
//
//   askReferenceImpedance . Z0, asked until it is not 0
//   askDesignFrequency .... f0 (F5), asked until it is not 0, then applied
//   applyDesignFrequency .. start point, trajectory and readout for f0
//   selectNextElement ..... F6: cursor -> 1 -> ... -> elementCount -> cursor
//   askPointsPerArc ....... ctrl-P, in the prompt area

#include "chart/reference_settings.h"

#include "chart/cursor_readout.h"
#include "chart/measured_start.h"
#include "chart/start_point.h"
#include "network/arc_points.h"
#include "network/cascade.h"
#include "platform/screen.h"
#include "platform/text.h"
#include "program/program.h"
#include "ui/entry_field.h"
#include "ui/screen_layout.h"
#include "ui/text_layout.h"

#include <cstddef>
#include <string_view>

namespace velmora {

namespace {

constexpr int markerColumn = selectionColumn;
constexpr int cursorMarkerRow = cursorRow;
constexpr double cursorSelection = 9;

// The "*" of the selection stands at row selectedElement + 12.
int markerRow() {
    return elementRow(static_cast<int>(g.network.selectedElement));
}

void eraseSelectionMarker() {
    printAt(markerRow(), markerColumn, " ");
}

// The readout point taken from a row of the node table (0 the start point,
// k the output of element k).
void readoutAtNode(double row) {
    if (row >= 0 && row < nodeRows) {
        const auto& point = g.network.nodeTable[static_cast<size_t>(row)];
        g.chart.cursorGammaRe = point[node::gammaRe];
        g.chart.cursorGammaIm = point[node::gammaIm];
    }
    showReadout();
}

void askFrequencyOnce() {
    clearStatusCell();
    printAt(f0Row, panelColumn, "                   ");
    printAt(f0Row, panelColumn, "f0(MHz)=");
    readNumber(f0Row, referenceAnswerColumn);
    g.network.f0MHz = g.ui.inputValue;
}

// The prompt area shows the question; false while the answer has to be
// asked again, true once it is a count or cancels.
bool askPointsOnce() {
    clearPromptArea();
    printAt(promptFirstRow, promptColumn, g.ui.texts.textPointsPerArcTitle);
    readNumberAfterLabel("P=");
    const double answer = g.ui.inputValue;
    if (answer == 0) return true; // an empty answer as well: nothing changes
    if (answer < 1 || answer > maxPointsPerArc) return false;
    g.chart.cfgPointsPerArc = answer; // a fraction is kept as typed
    g.network.pointsPerArc = answer;
    return true;
}

} // namespace

void askReferenceImpedance() {
    do {
        clearStatusCell();
        printAt(z0Row, z0Column, "              ");
        printAt(z0Row, z0Column, "Z0=");
        readNumber(z0Row, referenceAnswerColumn);
        g.network.z0Ohm = g.ui.inputValue;
    } while (g.network.z0Ohm == 0);
    readoutAtCursor();
    if (g.network.elementCount > 0) evaluateCascadeFrom(1);
    returnReadoutToCursor();
}

void askDesignFrequency() {
    askFrequencyOnce();
    applyDesignFrequency();
}

void applyDesignFrequency() {
    // A loop, not a nested question per refused answer: the user may answer
    // 0 any number of times.
    while (g.network.f0MHz == 0) askFrequencyOnce();
    // The title names f0, also where nothing is evaluated.
    g.network.titleDue = 1;

    const double mode = g.chart.start.startMode;
    if (mode == 0 || mode == 1) {
        // The start point does not depend on f0; the readout shows it.
        if (g.network.elementCount > 0) evaluateCascadeFrom(1);
        showStartReadout();
    } else if (mode == 2 || mode == 3) {
        refreshSeriesStart();
    } else if (mode == 4 || mode == 5) {
        refreshParallelStart();
    } else if (mode == measuredStartMode) {
        refreshMeasuredStart();
    }
}

bool startFollowsFrequency() {
    const double mode = g.chart.start.startMode;
    return !(mode == 0 || mode == 1);
}

void showStartReadout() {
    selectCursor();
    readoutAtNode(0);
}

void selectNextElement() {
    clearStatusCell();
    eraseSelectionMarker();
    double& selected = g.network.selectedElement;
    selected = selected + 1;
    if (selected > 9) selected = 1;
    if (selected > g.network.elementCount) selected = cursorSelection;
    if (selected == cursorSelection) readoutAtCursor();
    printAt(markerRow(), markerColumn, "*");
    if (selected == cursorSelection) {
        g.network.elementReadout = 0;
        return;
    }
    readoutAtNode(selected);
    g.network.elementReadout = 1;
}

void returnReadoutToCursor() {
    if (g.network.elementReadout != 1) return;
    // Selecting past the last element comes back to the cursor.
    eraseSelectionMarker();
    g.network.selectedElement = 8;
    selectNextElement();
}

void selectCursor() {
    eraseSelectionMarker();
    printLineEnd();
    g.network.selectedElement = cursorSelection;
    printAt(cursorMarkerRow, markerColumn, "*");
}

void selectCursorWithReadout() {
    g.network.elementReadout = 0;
    selectCursor();
    readoutAtCursor();
}

void askPointsPerArc() {
    savePromptArea();
    while (!askPointsOnce()) {
    }
    setViewportWhole();
    putImage(promptAreaLeft, promptAreaTop, g.ui.promptAreaImage, PutMode::replace);
    setChartViewport();
    if (g.network.elementCount != 0) applyDesignFrequency();
}

} // namespace velmora
