#pragma once
// The plot's share of a run (plot_state.h): cleared before the first step,
// fed every step's SWR, closed when the run has finished, and read by the
// plot screen (run_plot.h).

#include "analysis/analysis_state.h"

#include <array>
#include <optional>

namespace velmora {

void beginPlotData(RunKind kind);
// One step: the frequency of a sweep step, the end point's SWR and, in a
// sweep that shows it, the network's loss in dB.
void plotRunStep(double fMHz, double swr, double lossDb = 0);
void finishPlotData();
// Forgotten: no run finished (start-up, restart).
void forgetPlotData();

// The screen column (0..plotColumns-1) of a frequency on the sweep's axis;
// -1 off the axis.
int sweepColumnOf(double fMHz);

// The SWR <= 2 band of the last sweep, as the report's swr2Band defines it:
// found as the sweep ran, or for a sweep that went both ways from its kept
// steps (none when it kept none).
std::optional<SwrBand> sweepPlotBand();

// The histogram of the last Monte Carlo run: 40 bins from SWR 1 to `top`
// (the least of 1.5, 2, 2.5, 3, 4, 5, 6, 8, 10 not below the worst SWR),
// the trials beyond it in the last bin and counted in `overflow`.
inline constexpr int histogramBins = 40;
struct SwrHistogram {
    double top = 10;
    std::array<double, histogramBins> counts{};
    double overflow = 0;
};
SwrHistogram trialHistogram();
// The same of any trials' fine bins whose worst SWR is given.
SwrHistogram histogramOf(const TrialPlotData& t, double worst);
// One trial's SWR into fine bins.
void binTrialSwr(TrialPlotData& t, double swr);

} // namespace velmora
