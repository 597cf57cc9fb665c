#pragma once
// The band yield of a Monte Carlo run with the band view on: every trial's
// worst SWR over equally spaced frequencies of the band, tallied as the f0
// yield is, and binned for the plot's band histogram.

#include "analysis/plot_state.h"
#include "network/complex.h"

#include <array>
#include <cstdint>
#include <limits>

namespace velmora {

// The frequencies of the band a trial is evaluated at, both edges included.
inline constexpr int bandYieldFrequencies = 21;

struct BandYieldState {
    int16_t active = 0; // 1: the run in progress (or the last one) has a band yield
    double lowMHz = 0;
    double highMHz = 0;
    std::array<double, bandYieldFrequencies> fMHz{};
    std::array<Complex, bandYieldFrequencies> load{}; // the start point at each, fixed for a run
    double trials = 0;
    double withinSwr15 = 0; // trials whose band-worst SWR is <= 1.5
    double withinSwr2 = 0;
    double withinSwr3 = 0;
    double worstSwr = 0; // the highest band-worst SWR; infinite once one had none
    double bestSwr = std::numeric_limits<double>::infinity();
    TrialPlotData bins;        // the band-worst SWRs, as the f0 histogram bins its SWRs
    int16_t plotShowsBand = 0; // 1: ctrl-G shows the band histogram
};

} // namespace velmora
