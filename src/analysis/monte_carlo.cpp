// The Monte Carlo run (F10): every trial draws each element's values at
// random within their tolerance band around the nominal values, evaluates
// the cascade with one point per arc and marks its end point.
//
//   saveNominalNetwork .... the element rows copied before the dialog
//   askTolerances ......... the five tolerances, C without a range check
//   askTrialCount ......... N, clamped to 0..99999 with a beep
//   planTrialDraws ........ which tolerance each element's values take
//   drawTrialValues ....... one trial's values from the nominal ones
//   runTrials ............. the trial loop: counters held, evaluation, mark, ESC
//   restoreNominalNetwork . the rows copied back, bit for bit

#include "analysis/monte_carlo.h"

#include "analysis/mark_recording.h"
#include "analysis/run_display.h"
#include "analysis/run_report.h"
#include "network/cascade.h"
#include "network/deferred_arcs.h"
#include "network/element_kinds.h"
#include "platform/text.h"
#include "platform/timing.h"
#include "program/program.h"
#include "ui/entry_field.h"
#include "ui/screen_layout.h"
#include "ui/text_layout.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <string_view>

namespace velmora {

namespace {

constexpr std::string_view nineteenBlanks = "                   ";
constexpr double maxTrials = 99999;

// Rows 1..elementCount, whatever a damaged file left in the count.
size_t elementRows() {
    return static_cast<size_t>(elementRowsInUse(g.network.elementCount));
}

void saveNominalNetwork() {
    AnalysisState& a = g.analysis;
    for (size_t i = 1; i <= elementRows(); ++i) {
        a.nominalElements[i] = g.network.elementTable[i];
        a.nominalParams[i] = g.network.elementParams[i];
    }
}

// Copied back, not recomputed: the values are exactly those before F10.
void restoreNominalNetwork() {
    const AnalysisState& a = g.analysis;
    for (size_t i = 1; i <= elementRows(); ++i) {
        g.network.elementTable[i] = a.nominalElements[i];
        g.network.elementParams[i] = a.nominalParams[i];
    }
}

// A tolerance in percent at row 23, asked until it lies from 0 to 100.
double askTolerancePercent() {
    for (;;) {
        printAt(promptSecondRow, promptColumn, "\xF1%=                ");
        readNumber(promptSecondRow, promptColumnAfter("\xF1%="));
        const double percent = g.ui.inputValue;
        if (percent >= 0 && percent <= 100) return percent;
        beep();
    }
}

// The tolerance of C takes any value, behind its own label and column.
double askPlainPercent() {
    printAt(promptSecondRow, promptColumn, "%=");
    readNumber(promptSecondRow, promptColumnAfter("%="));
    return g.ui.inputValue;
}

void showTolerancePrompt(std::string_view prompt) {
    printAt(promptFirstRow, promptColumn, prompt);
    printAt(promptSecondRow, promptColumn, nineteenBlanks);
}

void askTolerances() {
    AnalysisState& a = g.analysis;
    const LanguageTexts& t = g.ui.texts;
    showTolerancePrompt(t.textTolZ);
    a.tolZ = askTolerancePercent() / 100;
    showTolerancePrompt(t.textTolC);
    a.tolC = askPlainPercent() / 100;
    showTolerancePrompt(t.textTolL);
    a.tolL = askTolerancePercent() / 100;
    showTolerancePrompt(t.textTolLineLength);
    a.tolLineLength = askTolerancePercent() / 100;
    showTolerancePrompt(t.textTolLineImpedance);
    a.tolLineImpedance = askTolerancePercent() / 100;
}

void askTrialCount() {
    setTextColour(14);
    printAt(promptFirstRow, promptColumn, "    MonteCarlo     ");
    setTextColour(15);
    printAt(promptSecondRow, promptColumn, nineteenBlanks);
    printAt(promptSecondRow, promptColumn, "N=");
    showEscapeHint();
    readNumber(promptSecondRow, promptColumnAfter("N="));
    double& n = g.analysis.trialCount;
    n = g.ui.inputValue;
    if (n < 0) {
        beep();
        n = 0;
    }
    if (n > maxTrials) {
        beep();
        n = maxTrials;
    }
}

// Uniform over [1 - tol, 1 + tol), in this order of operations.
double factor(double tol) {
    return (2 * (randomUniform() - 0.5)) * tol + 1;
}

// The tolerance of a class, as the dialog asked it.
double toleranceOf(ToleranceClass c) {
    const AnalysisState& a = g.analysis;
    switch (c) {
    case ToleranceClass::impedance:
        return a.tolZ;
    case ToleranceClass::capacitance:
        return a.tolC;
    case ToleranceClass::inductance:
        return a.tolL;
    case ToleranceClass::lineLength:
        return a.tolLineLength;
    case ToleranceClass::lineImpedance:
        return a.tolLineImpedance;
    case ToleranceClass::none:
        break;
    }
    return 0;
}

// What a trial draws for an element: a factor for its value, and a second
// one for its impedance parameter (the reactance of a Z, the line impedance
// of a T) where its kind's row gives that a tolerance.
struct ElementDraws {
    int factors = 0; // 0, 1 or 2
    double valueTol = 0;
    double secondTol = 0;
};

// The rows 1..rows of the network the trials vary.
struct TrialPlan {
    size_t rows = 0;
    std::array<ElementDraws, maxElements + 1> elements{};
};

// The draws of an element of the kind: none for a code that names no kind.
ElementDraws drawsOf(const ElementKindRow* kind) {
    if (kind == nullptr || kind->valueTolerance == ToleranceClass::none) return {};
    if (kind->parameterTolerance == ToleranceClass::none)
        return {1, toleranceOf(kind->valueTolerance), 0};
    return {2, toleranceOf(kind->valueTolerance), toleranceOf(kind->parameterTolerance)};
}

// The kinds and the tolerances stay put during a run, so each element's
// draws are worked out once, before the first trial.
TrialPlan planTrialDraws() {
    const AnalysisState& a = g.analysis;
    TrialPlan plan;
    plan.rows = elementRows();
    for (size_t i = 1; i <= plan.rows; ++i)
        plan.elements[i] = drawsOf(elementKindOf(a.nominalElements[i][field::kindCode]));
    return plan;
}

// A random number is drawn for every factor, also at a tolerance of 0; the
// first factor of an element is always drawn before the second.
void drawTrialValues(const TrialPlan& plan) {
    const AnalysisState& a = g.analysis;
    for (size_t i = 1; i <= plan.rows; ++i) {
        const ElementDraws& d = plan.elements[i];
        double v = a.nominalElements[i][field::value];
        double w = a.nominalParams[i][param::impedanceParam];
        if (d.factors >= 1) v = factor(d.valueTol) * v;
        if (d.factors == 2) w = factor(d.secondTol) * w;
        g.network.elementTable[i][field::value] = v;
        g.network.elementParams[i][param::impedanceParam] = w;
    }
}

// Ends after N trials, at the full buffer or at ESC.
void runTrials() {
    const TrialPlan plan = planTrialDraws();
    for (double trial = 1; trial <= g.analysis.trialCount; ++trial) {
        holdTrial(trial, g.chart.markCount + 1);
        drawTrialValues(plan);
        evaluateRunStep();
        recordRunStep();
        if (recordEndPointMark()) {
            noteRunEnding(RunEnding::bufferFull);
            return;
        }
        if (escapePressed()) {
            noteRunEnding(RunEnding::escape);
            return;
        }
    }
}

} // namespace

void runMonteCarlo() {
    g.network.pointsPerArc = 1;
    saveNominalNetwork();
    savePromptArea();
    clearPromptArea();
    askTolerances();
    askTrialCount();
    printAt(promptSecondRow, promptColumn, "N=       K=        ");
    beginRunMarks();
    beginRunReport(RunKind::monteCarlo);
    runTrials();
    endRunDisplay();
    restoreNominalNetwork();
    evaluateCascadeFrom(1);
    finishRunReport();
}

} // namespace velmora
