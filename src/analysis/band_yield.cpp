// The band yield of a Monte Carlo run.
//
//   beginBandYield ...... the band's frequencies and the start point at each
//   bandWorstSwr ........ one trial over the band
//   recordBandYieldTrial  tallied and binned
//   bandYieldSummary .... the run summary's part

#include "analysis/band_yield.h"

#include "analysis/plot_data.h"
#include "chart/band_cascade.h"
#include "chart/band_load.h"
#include "network/end_point.h"
#include "program/program.h"
#include "ui/language.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <limits>

namespace velmora {

namespace {

BandYieldState& yield() {
    return g.analysis.bandYield;
}

// Equally spaced as the sweep's steps would be, the upper edge exactly.
void placeFrequencies(BandYieldState& y) {
    // With 21 points, i runs from 0 to 20: a band of 100 to 200 MHz gives steps of 5 MHz, so i = 7
    // lands on 135. The start points are stored here because bandWorstSwr reads them again for
    // every trial.
    constexpr int last = bandYieldFrequencies - 1;
    for (int i = 0; i <= last; ++i) {
        const double f = i == last ? y.highMHz : y.lowMHz + (y.highMHz - y.lowMHz) * i / last;
        y.fMHz[static_cast<size_t>(i)] = f;
        y.load[static_cast<size_t>(i)] = bandLoadAt(f);
    }
}

// Callers must pass a nonzero trial count; 3 of 4 gives "75.0".
std::string percent(double within, double trials) {
    char text[16];
    std::snprintf(text, sizeof text, "%.1f", 100 * within / trials);
    return text;
}

} // namespace

void beginBandYield(RunKind kind) {
    BandYieldState& y = yield();
    // Cleared before the test, so a sweep, or a run with the band view off, also drops the
    // previous run's yield and leaves active at 0.
    y = BandYieldState{};
    const BandState& band = g.chart.band;
    if (kind != RunKind::monteCarlo || band.on != 1) return;
    y.active = 1;
    y.lowMHz = band.lowMHz;
    y.highMHz = band.highMHz;
    placeFrequencies(y);
}

double bandWorstSwr() {
    const BandYieldState& y = yield();
    const BandCascade cascade = bandCascadeOfTables();
    double worst = 0;
    for (size_t i = 0; i < static_cast<size_t>(bandYieldFrequencies); ++i) {
        const double swr = endPointSwr(bandCascadeEnd(cascade, y.load[i], y.fMHz[i]));
        // std::max(worst, NaN) would return worst and hide the failed frequency, so NaN is caught
        // first and ends the scan.
        if (std::isnan(swr)) return std::numeric_limits<double>::infinity();
        worst = std::max(worst, swr);
    }
    return worst;
}

void recordBandYieldTrial() {
    BandYieldState& y = yield();
    if (y.active != 1) return;
    const double swr = bandWorstSwr();
    y.trials += 1;
    // The tallies are cumulative: 1.8 counts under 2 and 3 but not 1.5. An infinite SWR counts as
    // a trial yet in none of them, which lowers all three percentages.
    if (swr <= 1.5) y.withinSwr15 += 1;
    if (swr <= 2) y.withinSwr2 += 1;
    if (swr <= 3) y.withinSwr3 += 1;
    y.worstSwr = std::max(y.worstSwr, swr);
    y.bestSwr = std::min(y.bestSwr, swr);
    binTrialSwr(y.bins, swr);
}

std::string bandYieldSummary() {
    const BandYieldState& y = yield();
    // Without a trial the percentages would divide 0 by 0.
    if (y.active != 1 || y.trials == 0) return {};
    char worst[32];
    std::snprintf(worst, sizeof worst, "%.3g", y.worstSwr);
    return filledText(g.ui.texts.textMonteCarloBandYield,
                      {percent(y.withinSwr15, y.trials), percent(y.withinSwr2, y.trials),
                       percent(y.withinSwr3, y.trials), worst});
}

} // namespace velmora
