#pragma once
// What the plot of the last run needs, gathered while the run goes: a size
// fixed by the plot, not by the run. A sweep keeps its first steps as they
// are and every plot column's SWR extremes; a Monte Carlo run keeps its
// trials' SWR in fine bins that every round top of the histogram divides
// exactly.

#include "platform/image.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>

namespace velmora {

// The plot's frequency axis, one value per screen column.
inline constexpr int plotColumns = 560;
// SWR 1 to 10 in bins of 1/80 (the round tops of the histogram are 1 plus a
// multiple of 1/2, split into 40 bins of a whole number of these).
inline constexpr int fineSwrBinsPerUnit = 80;
inline constexpr int fineSwrBins = 9 * fineSwrBinsPerUnit;

struct SwrBand {
    double lowMHz = 0;
    double highMHz = 0;
    size_t steps = 0;
};

// The search for the SWR <= 2 band around f0 among frequencies handed over
// one at a time (swr_band.h).
struct SwrBandSearch {
    double f0MHz = 0;
    bool falling = false; // the frequencies come in decreasing order
    SwrBand run;          // the unbroken run of steps within SWR 2 up to here
    bool any = false;     // a frequency came
    double nearestDistance = 0;
    bool found = false;   // the nearest is within SWR 2...
    bool growing = false; // ...and the run through it goes on up to here
    SwrBand band;
};

struct PlotPoint {
    double fMHz = 0;
    double swr = 0;
    double lossDb = 0; // the network's loss, of a sweep that shows it
};

// The values of a plot column's steps: their extremes, the first and the
// last, in the order run. Empty while count is 0.
struct PlotExtremes {
    double min = 0;
    double max = 0;
    double first = 0;
    double last = 0;
    double count = 0;
};

// A plot column's SWR, and the network's loss in dB in a sweep that shows
// it (else always empty).
struct PlotColumn {
    PlotExtremes swr;
    PlotExtremes lossDb;
};

struct SweepPlotData {
    double lowMHz = 0; // the axis: the typed range in increasing order
    double highMHz = 1;
    double f0MHz = 0;                            // the f0 the sweep started from
    std::array<PlotPoint, plotColumns> points{}; // the first frequencies as run
    size_t pointCount = 0;
    double frequencies = 0;  // frequencies plotted (a repeat in a row counts once)
    double outsideSteps = 0; // steps off the axis (after an answer to the f0 question)
    std::array<PlotColumn, plotColumns> columns{};
    // The step waiting for the next: a frequency met again in a row counts
    // once, with its last SWR.
    bool pending = false;
    PlotPoint pendingStep;
    // The band, found as the sweep runs while it goes one way.
    int direction = 0; // 0 not yet known, 1 rising, -1 falling, 2 both ways
    SwrBandSearch risingBand;
    SwrBandSearch fallingBand;
};

struct TrialPlotData {
    std::array<double, fineSwrBins> bins{}; // SWR in [1 + i/80, 1 + (i+1)/80)
    double beyond = 0;                      // SWR above 10, infinite or no number
};

struct PlotState {
    bool runFinished = false; // a run finished since start-up or the last restart
    SweepPlotData sweep;
    TrialPlotData trials;
    Image coveredScreen; // the screen under the plot
};

} // namespace velmora
