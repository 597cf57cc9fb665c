// The band optimiser's dialog (ctrl-O).
//
//   askBand ........... the lower and upper frequency, or f0 alone
//   searchCheck ....... between two stretches of the search: the network as
//                       it improves (at most ten times a second, where the
//                       screen is seen), and ESC
//   takeValues ........ values into the element rows, their list lines
//                       rewritten and the trajectory evaluated
//   showResult ........ the worst SWR reached and the band's limit; where
//                       the loss was minimised, the worst SWR and loss
//   roundToE24 ........ E: every L and C to a neighbouring E24 value, the
//                       best choice over all of them
//   optimiseBand ...... the whole dialog, its refusal of a load with no
//                       resistance to match, its undo step and its report

#include "matching/optimise_dialog.h"

#include "analysis/run_display.h"
#include "chart/band_question.h"
#include "chart/band_view.h"
#include "chart/element_panel.h"
#include "chart/end_point_title.h"
#include "chart/network_history.h"
#include "chart/reference_settings.h"
#include "matching/band_objective.h"
#include "matching/band_optimiser.h"
#include "matching/best_standard_values.h"
#include "matching/bode_fano.h"
#include "matching/optimise_report.h"
#include "matching/synthesis_dialog.h"
#include "network/cascade.h"
#include "network/element_kinds.h"
#include "network/program_constants.h"
#include "platform/keyboard.h"
#include "platform/number_text.h"
#include "platform/screen.h"
#include "platform/text.h"
#include "platform/timing.h"
#include "program/program.h"
#include "ui/entry_field.h"
#include "ui/language.h"
#include "ui/screen_layout.h"
#include "ui/text_layout.h"

#include <array>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace velmora {

namespace {

using Clock = std::chrono::steady_clock;

constexpr std::string_view nineteenBlanks = "                   ";
constexpr int hintColour = 14;
// The window shows the improving network at most this often.
constexpr auto liveDisplayPeriod = std::chrono::milliseconds(100);

struct Band {
    double lowMHz = 0;
    double highMHz = 0;
};

// Row 24 holds at most nineteen columns, as the runs' hint does.
void printHintRow(std::string_view text) {
    setTextColour(hintColour);
    locateText(runHintRow, panelColumn);
    printText(nineteenBlanks);
    locateText(runHintRow, panelColumn);
    printText(text.substr(0, nineteenBlanks.size()));
    setTextColour(15);
}

// A figure through the picture, without its leading blanks; the exponent
// form from 1000 up, "inf" for none.
std::string figureText(std::string_view picture, double below1000, double v) {
    if (!std::isfinite(v)) return "inf";
    const NumberText t = pictureText(v < below1000 ? picture : "#.#^^^^", v);
    std::string_view text = t.view();
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    return std::string(text);
}

// An SWR in at most seven columns: three decimals.
std::string swrText(double swr) {
    return figureText("###.###", 999.9995, swr);
}

// A loss in dB: two decimals, as the window title gives it.
std::string lossText(double db) {
    return figureText("###.##", 999.995, db);
}

// The band asked; an empty lower answer takes the band view's band, or f0
// alone.
Band askBand() {
    const std::optional<BandEdges> edges = askBandEdges();
    if (edges) return {edges->lowMHz, edges->highMHz};
    if (g.chart.band.on == 1) return {g.chart.band.lowMHz, g.chart.band.highMHz};
    return {g.network.f0MHz, g.network.f0MHz};
}

ElementValues tableValues() {
    ElementValues values{};
    for (int k = 1; k <= elementRowsInUse(g.network.elementCount); ++k)
        values[static_cast<size_t>(k - 1)] =
            g.network.elementTable[static_cast<size_t>(k)][field::value];
    return values;
}

// The values into the element rows, the list lines and the trajectory at f0.
void takeValues(const ElementValues& values) {
    for (int k = 1; k <= elementRowsInUse(g.network.elementCount); ++k) {
        g.network.elementTable[static_cast<size_t>(k)][field::value] =
            values[static_cast<size_t>(k - 1)];
        printElementLine(k);
    }
    evaluateCascadeFrom(1);
    g.network.evalPending = 0;
    redrawBandViewIfChanged();
}

void showWorst(int row, std::string_view text, double swr) {
    printPromptRow(row, filledText(text, {swrText(swr)}));
}

void showLoss(int row, std::string_view text, double db) {
    printPromptRow(row, filledText(text, {lossText(db)}));
}

// What the search aims at as it improves: the worst SWR, or the worst loss.
void showAim(const BandFigures& f) {
    if (f.byLoss) {
        showLoss(promptSecondRow, g.ui.texts.textOptimiseLoss, f.worstLossDb);
    } else {
        showWorst(promptSecondRow, g.ui.texts.textOptimiseWorst, f.worstSwr);
    }
}

struct LiveDisplay {
    Clock::time_point shownAt;
    BandFigures shown;
};

// Where the check may show the screen, an improvement is shown before it,
// once a tenth of a second has passed since the last.
bool searchCheck(const BandOptimum& best, void* context) {
    LiveDisplay& live = *static_cast<LiveDisplay*>(context);
    if (checkShowsScreen() && betterFigures(best.figures, live.shown)) {
        const Clock::time_point now = Clock::now();
        if (now - live.shownAt >= liveDisplayPeriod) {
            takeValues(best.values);
            showAim(best.figures);
            live.shown = best.figures;
            live.shownAt = now;
        }
    }
    return checkEscapeKey();
}

std::optional<double> limitSwr(const Band& band) {
    const auto& start = g.network.nodeTable[0];
    const BodeFanoLoad load{{start[node::gammaRe], start[node::gammaIm]},
                            startLoadModel(),
                            g.network.z0Ohm,
                            g.network.f0MHz,
                            pi};
    const std::optional<double> gamma = bodeFanoGamma(load, band.lowMHz, band.highMHz);
    if (!gamma) return std::nullopt;
    return (1 + *gamma) / (1 - *gamma);
}

// The Bode-Fano limit bounds lossless networks only: a network that
// dissipates shows its loss in its place.
void showResult(const OptimiseRecord& r) {
    const LanguageTexts& t = g.ui.texts;
    clearPromptArea();
    showWorst(promptFirstRow, t.textOptimiseWorst, r.afterFigures.worstSwr);
    if (r.afterFigures.byLoss) {
        showLoss(promptSecondRow, t.textOptimiseLoss, r.afterFigures.worstLossDb);
    } else if (r.limitSwr) {
        showWorst(promptSecondRow, t.textOptimiseLimit, *r.limitSwr);
    } else {
        printPromptRow(promptSecondRow, t.textOptimiseNoLimit);
    }
    printHintRow(t.textOptimiseKeys);
    showDueEndPointTitle(); // the optimised network's end point
}

void roundToE24(OptimiseRecord& r) {
    const BandObjective& o = *r.objective;
    const StandardValues best = bestStandardValues(o, tableValues(), seriesOfKinds(o));
    takeValues(best.values);
    r.e24 = best.values;
    r.e24Figures = best.figures;
    showWorst(promptFirstRow, g.ui.texts.textOptimiseE24, r.e24Figures.worstSwr);
    if (r.e24Figures.byLoss)
        showLoss(promptSecondRow, g.ui.texts.textOptimiseE24Loss, r.e24Figures.worstLossDb);
    printHintRow(g.ui.texts.textOptimiseEnd);
    showDueEndPointTitle();
}

void endDialog() {
    locateText(runHintRow, panelColumn);
    printText(nineteenBlanks);
    setViewportWhole();
    putImage(promptAreaLeft, promptAreaTop, g.ui.promptAreaImage, PutMode::replace);
    setChartViewport();
}

bool hasNetwork() {
    return g.network.nodeTable[0][node::drawn] == 1 && elementRowsInUse(g.network.elementCount) > 0;
}

} // namespace

void optimiseBand() {
    if (!hasNetwork()) {
        beep();
        return;
    }
    returnReadoutToCursor(); // before the elements change under the readout
    savePromptArea();
    clearPromptArea();
    const Band band = askBand();
    // With the band view on, a fixed load is taken over the band as it is
    // there: asked about once for each start point.
    if (g.chart.band.on == 1) askBandLoadModelIfDue();
    std::array<double, bandFrequencyCount> fMHz{};
    const int count = bandFrequencies(band.lowMHz, band.highMHz, fMHz);
    const BandObjective objective =
        bandObjective(std::span<const double>(fMHz.data(), static_cast<size_t>(count)));
    if (!bandHasResistanceToMatch(objective)) {
        showNoSolution();
        endDialog();
        return;
    }

    OptimiseRecord r;
    r.lowMHz = band.lowMHz;
    r.highMHz = band.highMHz;
    r.objective = &objective;
    r.before = evaluateBand(objective, objective.values).figures;
    for (int k = 0; k < objective.elementCount; ++k)
        r.varied[static_cast<size_t>(k)] = variesInBand(objective, k);

    setTextColour(hintColour);
    printPromptRow(promptFirstRow, g.ui.texts.textOptimiseRunning);
    setTextColour(15);
    showAim(r.before);
    showEscapeHint();
    LiveDisplay live{Clock::now(), r.before};
    const BandOptimum best = findBandOptimum(objective, searchCheck, &live);

    takeValues(best.values);
    commitNetworkChange();
    r.after = best.values;
    r.afterFigures = best.figures;
    r.evaluations = best.evaluations;
    r.escaped = best.end == SearchEnd::escape;
    r.limitSwr = limitSwr(band);
    showResult(r);
    if (readKey() == "E") {
        roundToE24(r);
        readKey();
    }
    endDialog();
    reportOptimisation(r);
}

} // namespace velmora
