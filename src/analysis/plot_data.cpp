// The plot's share of a run, gathered at every step at a fixed cost.
//
//   beginPlotData ..... the axis from the typed range, everything cleared
//   plotRunStep ....... a sweep step held until the next, a trial binned
//   addFrequency ...... one frequency into the points, the columns (SWR and,
//                       where the sweep shows it, loss), the band
//   trialHistogram .... the fine bins summed into the 40 of a round top

#include "analysis/plot_data.h"

#include "analysis/run_report.h"
#include "analysis/swr_band.h"
#include "program/program.h"

#include <algorithm>
#include <cmath>

namespace velmora {

namespace {

// A value that is no number leaves the column as it was; an infinite one
// is its extreme.
void addToExtremes(PlotExtremes& c, double v) {
    if (std::isnan(v)) return;
    if (c.count == 0) {
        c.min = c.max = c.first = v;
    } else {
        c.min = std::min(c.min, v);
        c.max = std::max(c.max, v);
    }
    c.last = v;
    c.count += 1;
}

void addToColumn(PlotColumn& c, const PlotPoint& p) {
    addToExtremes(c.swr, p.swr);
    if (g.analysis.runTally.lossShown) addToExtremes(c.lossDb, p.lossDb);
}

void addFrequency(SweepPlotData& s, const PlotPoint& p) {
    if (s.pointCount < s.points.size()) s.points[s.pointCount] = p;
    s.pointCount += 1;
    s.frequencies += 1;
    const int column = sweepColumnOf(p.fMHz);
    if (column < 0)
        s.outsideSteps += 1;
    else
        addToColumn(s.columns[static_cast<size_t>(column)], p);
    addToBandSearch(s.risingBand, p.fMHz, p.swr);
    addToBandSearch(s.fallingBand, p.fMHz, p.swr);
}

// The direction from the frequency before; a sweep that turns goes both ways.
void followDirection(SweepPlotData& s, double before, double now) {
    // The two frequencies differ, since plotSweepStep has already taken out repeats. Once
    // direction is 2 it stays 2, as a step is only 1 or -1.
    const int step = now > before ? 1 : -1;
    if (s.direction == 0) s.direction = step;
    if (s.direction != step) s.direction = 2;
}

void plotSweepStep(const PlotPoint& step) {
    SweepPlotData& s = g.analysis.plot.sweep;
    if (!std::isfinite(step.fMHz)) return;
    if (s.pending && step.fMHz == s.pendingStep.fMHz) {
        s.pendingStep = step;
        return;
    }
    if (s.pending) {
        followDirection(s, s.pendingStep.fMHz, step.fMHz);
        addFrequency(s, s.pendingStep);
    }
    s.pending = true;
    s.pendingStep = step;
}

} // namespace

void binTrialSwr(TrialPlotData& t, double swr) {
    if (!(swr <= 10)) {
        t.beyond += 1;
        return;
    }
    const double at = std::floor((swr - 1) * fineSwrBinsPerUnit);
    const int bin = std::clamp(static_cast<int>(std::max(at, 0.0)), 0, fineSwrBins - 1);
    t.bins[static_cast<size_t>(bin)] += 1;
}

namespace {

void binTrial(double swr) {
    binTrialSwr(g.analysis.plot.trials, swr);
}

} // namespace

void beginPlotData(RunKind kind) {
    PlotState& p = g.analysis.plot;
    p.runFinished = false;
    if (kind == RunKind::monteCarlo) {
        p.trials = TrialPlotData{};
        return;
    }
    const AnalysisState& a = g.analysis;
    SweepPlotData& s = p.sweep;
    s.lowMHz = std::min(a.sweepStartMHz, a.sweepStopMHz);
    s.highMHz = std::max(a.sweepStartMHz, a.sweepStopMHz);
    if (!std::isfinite(s.lowMHz) || !std::isfinite(s.highMHz)) s.lowMHz = s.highMHz = 0;
    // A sweep with equal start and stop gets an axis 1 MHz wide around it: 100 to 100 becomes 99.5
    // to 100.5, with the frequency in the middle.
    if (s.highMHz - s.lowMHz <= 0 || !std::isfinite(s.highMHz - s.lowMHz)) {
        s.lowMHz -= 0.5;
        s.highMHz = s.lowMHz + 1;
    }
    s.f0MHz = a.savedF0MHz;
    // The old points stay in the array; a count of 0 is enough to put them out of reach.
    s.pointCount = 0;
    s.frequencies = 0;
    s.outsideSteps = 0;
    s.columns.fill(PlotColumn{});
    s.pending = false;
    s.direction = 0;
    s.risingBand = startBandSearch(s.f0MHz, false);
    s.fallingBand = startBandSearch(s.f0MHz, true);
}

void plotRunStep(double fMHz, double swr, double lossDb) {
    if (g.analysis.runTally.kind == RunKind::sweep)
        plotSweepStep({fMHz, swr, lossDb});
    else
        binTrial(swr);
}

void finishPlotData() {
    PlotState& p = g.analysis.plot;
    // The last step still waits for a successor that will not come, so it is added here. Clearing
    // `pending` keeps a second call from counting it twice.
    if (g.analysis.runTally.kind == RunKind::sweep && p.sweep.pending) {
        addFrequency(p.sweep, p.sweep.pendingStep);
        p.sweep.pending = false;
    }
    p.runFinished = true;
}

void forgetPlotData() {
    g.analysis.plot.runFinished = false;
}

int sweepColumnOf(double fMHz) {
    const SweepPlotData& s = g.analysis.plot.sweep;
    const double at = (fMHz - s.lowMHz) / (s.highMHz - s.lowMHz) * (plotColumns - 1);
    // Half a column of slack at either end lets a frequency with a small rounding error stay on
    // the axis; NaN fails the test and gives -1. On an axis from 100 to 200, 150 lies at 279.5 and
    // goes to column 280.
    if (!(at >= -0.5 && at < plotColumns - 0.5)) return -1;
    return static_cast<int>(std::lround(at));
}

std::optional<SwrBand> sweepPlotBand() {
    const SweepPlotData& s = g.analysis.plot.sweep;
    // Each search relies on frequencies coming in one order, so neither result holds for a sweep
    // that turned. A sweep of a single frequency has direction 0 and uses the rising search.
    if (s.direction == 2) {
        if (!g.analysis.keepRunSteps) return std::nullopt;
        return swr2Band(s.f0MHz);
    }
    return bandFound(s.direction < 0 ? s.fallingBand : s.risingBand);
}

SwrHistogram trialHistogram() {
    return histogramOf(g.analysis.plot.trials, g.analysis.runTally.worstSwr);
}

SwrHistogram histogramOf(const TrialPlotData& t, double worst) {
    SwrHistogram h;
    for (const double top : {1.5, 2.0, 2.5, 3.0, 4.0, 5.0, 6.0, 8.0, 10.0}) {
        h.top = top;
        if (worst <= top) break;
    }
    const int perBin =
        static_cast<int>(std::lround((h.top - 1) * fineSwrBinsPerUnit)) / histogramBins;
    for (int i = 0; i < fineSwrBins; ++i)
        h.counts[static_cast<size_t>(std::min(i / perBin, histogramBins - 1))] +=
            t.bins[static_cast<size_t>(i)];
    h.overflow = t.beyond;
    h.counts[histogramBins - 1] += t.beyond;
    return h;
}

} // namespace velmora
