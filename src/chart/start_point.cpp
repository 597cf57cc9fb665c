// The start point of the trajectory.
//
//   startAtCursor ......... F9: the cursor's reflection coefficient
//   askStartPoint ......... I: the form question, then one of the forms
//   askReflectionStart .... form C: |r| and phi
//   askImpedanceStart ..... form I: R with X, a series C or a series L
//   askAdmittanceStart .... form A: G with B, a parallel C or a parallel L
//   refresh ............... modes 2..5 again at the current f0
//   setStartPoint ......... marker, node row 0, trajectory and readout
//   showStartReflection ... |r| and phi in the prompt area, as F9 shows them
//
// A step whose arithmetic faults leaves what it was to set as it was: a zero
// series C (or zero parallel L) keeps the typed 0 as the reactance (or the
// susceptance), and a point whose reflection coefficient overflows leaves the
// readout point alone.

#include "chart/start_point.h"

#include "chart/chart_geometry.h"
#include "chart/cursor_readout.h"
#include "chart/reference_settings.h"
#include "network/cascade.h"
#include "network/conversions.h"
#include "network/program_constants.h"
#include "platform/failing_step.h"
#include "platform/keyboard.h"
#include "platform/number_text.h"
#include "platform/screen.h"
#include "platform/text.h"
#include "platform/timing.h"
#include "program/program.h"
#include "ui/entry_field.h"
#include "ui/screen_layout.h"
#include "ui/text_layout.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

namespace velmora {

namespace {

constexpr auto promptColumns = static_cast<size_t>(promptWidth); // what clearing the area covers
constexpr int answerColumn = promptColumnAfter("|r|="); // every question's label is as long
constexpr double magnitudeLimit = 10;                   // |r| from here on is refused
constexpr std::string_view promptBlanks = "                    ";

constexpr std::string_view shownFormat = "+#.####^^^^";
constexpr std::string_view shownPhaseFormat = "+###.##";
constexpr std::string_view cursorMagnitudeFormat = "+#.######^^^^";
constexpr std::string_view cursorPhaseFormat = "+###.####";

// A pixel coordinate beyond this stands as this: far outside the chart, so
// the marker is refused there as it would be at the true place, and still a
// number when it is stored and saved.
constexpr double farOffPixel = 1e9;

// What tells the series form I from the parallel form A.
struct StartForm {
    std::string_view realPrompt;   // the question for the real part
    std::string_view realLabel;    // and its label in the result
    std::string_view unitQuestion; // the second question
    char directLetter;             // the letter of a value taken as typed
    double capacitorMode;
    double inductorMode;
};

constexpr StartForm impedanceForm{"  R=", "  R= ", "X)ohm  C)pF  L)uH", 'X', 2, 3};
constexpr StartForm admittanceForm{"  G=", "  G= ", "B)Sie. C)pF  L)uH", 'B', 4, 5};

StartSpec& start() {
    return g.chart.start;
}

// A result row of the prompt area: the label and the value, then blanks to
// the end of the area so that nothing of a longer answer typed there is left
// beside the value. A value too wide for the row is cut at the row's end
// instead of running on into the next row, which lies over the chart.
void printPromptRow(int row, std::string_view label, std::string_view format, double v) {
    const NumberText value = pictureText(format, v);
    locateText(row, promptColumn);
    printText(label);
    const size_t room = static_cast<size_t>(panelLastColumn - promptColumn + 1) - label.size();
    const std::string_view shown = value.view().substr(0, room);
    printText(shown);
    const size_t used = label.size() + shown.size();
    if (used < promptColumns) printText(promptBlanks.substr(0, promptColumns - used));
}

char unitLetter() {
    const std::string& letter = start().startUnitLetter;
    return letter.size() == 1 ? letter[0] : '\0';
}

// --- the marker ------------------------------------------------------------------

// The first start point only notes that there is one; a later one first
// takes the old marker off.
void takeOldStartMarkerOff() {
    double& drawn = g.network.nodeTable[0][node::drawn];
    if (drawn == 0) {
        drawn = 1;
    } else {
        putStartMarker();
    }
}

void putStartMarkerAt(double x, double y) {
    auto& pixel = g.network.arcPixels[0];
    pixel[0] = x;
    pixel[1] = y;
    putStartMarker();
}

// The chart pixel of the readout point.
void pixelOfReadoutPoint(double& x, double& y) {
    pixelFromGamma({g.chart.cursorGammaRe, g.chart.cursorGammaIm}, x, y);
    x = std::clamp(x, -farOffPixel, farOffPixel);
    y = std::clamp(y, -farOffPixel, farOffPixel);
}

// --- the point ---------------------------------------------------------------------

void readoutPointToStart() {
    g.network.nodeTable[0][node::gammaRe] = g.chart.cursorGammaRe;
    g.network.nodeTable[0][node::gammaIm] = g.chart.cursorGammaIm;
}

void readoutPointFromStart() {
    g.chart.cursorGammaRe = g.network.nodeTable[0][node::gammaRe];
    g.chart.cursorGammaIm = g.network.nodeTable[0][node::gammaIm];
}

// The readout point becomes gamma, unless computing it faulted (an overflow
// leaves a part that is not a number); then it stays as it was.
void readoutPointFrom(Complex gamma) {
    if (!std::isfinite(gamma.re) || !std::isfinite(gamma.im)) return;
    g.chart.cursorGammaRe = gamma.re;
    g.chart.cursorGammaIm = gamma.im;
}

double twoPiF0() {
    return twoPi * g.network.f0MHz;
}

// X as typed, or the reactance in ohm of the series C (pF) or L (uH) at f0.
double seriesReactance(char unit, double value) {
    double x = value;
    if (unit == 'C') {
        const double susceptance = twoPiF0() * value * 1e-06;
        if (std::isfinite(susceptance)) assignFinite(x, -1 / susceptance);
    } else if (unit == 'L') {
        assignFinite(x, twoPiF0() * value);
    }
    return x;
}

// B as typed, or the susceptance in siemens of the parallel C (pF) or L (uH)
// at f0.
double parallelSusceptance(char unit, double value) {
    double b = value;
    if (unit == 'C') {
        assignFinite(b, twoPiF0() * value * 1e-06);
    } else if (unit == 'L') {
        const double reactance = twoPiF0() * value;
        if (std::isfinite(reactance)) assignFinite(b, -1 / reactance);
    }
    return b;
}

// R (ohm) from the start spec and the reactance x (ohm), normalised.
void seriesGammaToReadout(double x) {
    double r = start().startRealPart;
    assignFinite(r, r / g.network.z0Ohm);
    assignFinite(x, x / g.network.z0Ohm);
    readoutPointFrom(impedanceToGamma({r, x}));
}

// G (siemens) from the start spec and the susceptance b (siemens), normalised.
void parallelGammaToReadout(double b) {
    double conductance = start().startRealPart;
    assignFinite(conductance, g.network.z0Ohm * conductance);
    assignFinite(b, g.network.z0Ohm * b);
    readoutPointFrom(admittanceToGamma({conductance, b}));
}

// --- the dialogs ---------------------------------------------------------------------

// The real part, then the unit key, both again until the key is one of the
// three letters of the form.
void askRealPartAndUnit(const StartForm& form) {
    for (;;) {
        clearPromptArea();
        printAt(promptFirstRow, promptColumn, form.realPrompt);
        readNumber(promptFirstRow, answerColumn);
        start().startRealPart = g.ui.inputValue;
        printAt(promptSecondRow, promptColumn, form.unitQuestion);
        start().startUnitLetter = readKey();
        printAt(promptSecondRow, promptColumn, promptBlanks);
        const char unit = unitLetter();
        if (unit == form.directLetter || unit == 'C' || unit == 'L') return;
        beep();
    }
}

void askValueForUnit(const StartForm& form) {
    const char unit = unitLetter();
    if (unit == 'C') {
        start().startMode = form.capacitorMode;
    } else if (unit == 'L') {
        start().startMode = form.inductorMode;
    } else {
        start().startMode = 1;
    }
    const char label[] = {' ', ' ', unit, '='};
    printAt(promptSecondRow, promptColumn, std::string_view(label, sizeof label));
    readNumber(promptSecondRow, answerColumn);
    start().startValue = g.ui.inputValue;
}

void printShownPair(const StartForm& form) {
    StartSpec& s = start();
    trimForDisplay(s.shownRealPart);
    trimForDisplay(s.shownValue);
    printPromptRow(promptFirstRow, form.realLabel, shownFormat, s.shownRealPart);
    const char label[] = {' ', ' ', unitLetter(), '=', ' '};
    printPromptRow(promptSecondRow, std::string_view(label, sizeof label), shownFormat,
                   s.shownValue);
}

} // namespace

void putStartMarker() {
    const auto& pixel = g.network.arcPixels[0];
    putImage(pixel[0] - 1, pixel[1] - 1, g.network.startMarkImage, PutMode::exclusiveOr);
}

void startAtCursor() {
    StartSpec& s = start();
    g.chart.startFromFile = 0;
    g.ui.promptAreaSaved = 1;
    readoutAtCursor();
    takeOldStartMarkerOff();
    readoutPointToStart();
    putStartMarkerAt(g.chart.cursorX, g.chart.cursorY);
    evaluateCascadeFrom(1);
    selectCursor();
    showReadout();
    s.startMagnitude = s.shownMagnitude = g.chart.readout.gammaMagnitude;
    s.startPhaseDeg = s.shownPhaseDeg = g.chart.readout.phaseDeg;
    showStartReflection();
    s.startMode = 0;
}

void askStartPoint() {
    g.chart.startFromFile = 0;
    g.ui.promptAreaSaved = 1;
    start().startMode = 0;
    savePromptArea();
    for (;;) {
        clearStatusCell();
        clearPromptArea();
        printAt(promptFirstRow, promptColumn, g.ui.texts.textStartFormPrompt);
        const std::string key = readKey();
        printAt(promptSecondRow, promptColumn, "     ->");
        printText(key);
        waitSeconds(1);
        start().startFormLetter = key;
        if (key == "C") {
            askReflectionStart();
            break;
        }
        if (key == "I") {
            askImpedanceStart();
            break;
        }
        if (key == "A") {
            askAdmittanceStart();
            break;
        }
        beep();
    }
    setStartPoint();
}

void askReflectionStart() {
    StartSpec& s = start();
    clearPromptArea();
    printText(g.ui.texts.textReflectionTitle);
    waitSeconds(1);
    for (;;) {
        clearPromptArea();
        printAt(promptFirstRow, promptColumn, "|r|=");
        readNumber(promptFirstRow, answerColumn);
        s.startMagnitude = g.ui.inputValue;
        printAt(promptSecondRow, promptColumn, "phi=");
        readNumber(promptSecondRow, answerColumn);
        s.startPhaseDeg = g.ui.inputValue;
        if (s.startMagnitude >= 0 && s.startMagnitude < magnitudeLimit) break;
        beep();
    }
    s.shownMagnitude = s.startMagnitude;
    s.shownPhaseDeg = s.startPhaseDeg;
    trimForDisplay(s.shownMagnitude);
    trimForDisplay(s.shownPhaseDeg);
    printPromptRow(promptFirstRow, "|r|= ", shownFormat, s.shownMagnitude);
    printPromptRow(promptSecondRow, "phi= ", shownPhaseFormat, s.shownPhaseDeg);
    const double angle = s.startPhaseDeg / degPerRad;
    readoutPointFrom({std::cos(angle) * s.startMagnitude, std::sin(angle) * s.startMagnitude});
    s.startMode = 0;
}

void askImpedanceStart() {
    StartSpec& s = start();
    askRealPartAndUnit(impedanceForm);
    askValueForUnit(impedanceForm);
    s.shownRealPart = s.startRealPart;
    s.shownValue = s.startValue;
    const double x = seriesReactance(unitLetter(), s.startValue);
    printShownPair(impedanceForm);
    seriesGammaToReadout(x);
}

void askAdmittanceStart() {
    StartSpec& s = start();
    askRealPartAndUnit(admittanceForm);
    askValueForUnit(admittanceForm);
    s.shownRealPart = s.startRealPart;
    s.shownValue = s.startValue;
    const double b = parallelSusceptance(unitLetter(), s.startValue);
    printShownPair(admittanceForm);
    parallelGammaToReadout(b);
}

// Should the new point fault, the start point stays where it is rather than
// moving to whatever the readout showed before.
void refreshSeriesStart() {
    readoutPointFromStart();
    seriesGammaToReadout(seriesReactance(unitLetter(), start().startValue));
    setStartPoint();
}

void refreshParallelStart() {
    readoutPointFromStart();
    parallelGammaToReadout(parallelSusceptance(unitLetter(), start().startValue));
    setStartPoint();
}

void setStartPoint() {
    takeOldStartMarkerOff();
    clearStatusCell();
    double x = 0;
    double y = 0;
    pixelOfReadoutPoint(x, y);
    showReadout(); // its display nudge may move the readout point a little
    readoutPointToStart();
    putStartMarkerAt(x, y);
    evaluateCascadeFrom(1);
    readoutPointFromStart();
    selectCursor();
}

void showStartReflection() {
    clearPromptArea();
    printPromptRow(promptFirstRow, "|r|= ", cursorMagnitudeFormat, start().shownMagnitude);
    printPromptRow(promptSecondRow, "phi= ", cursorPhaseFormat, start().shownPhaseDeg);
}

} // namespace velmora
