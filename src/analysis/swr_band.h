#pragma once
// The band around f0 in which a sweep's SWR stays within 2, found from the
// swept frequencies handed over one at a time in order, each once with its
// last value: the report reads them back in increasing frequency, the plot
// takes them as the sweep runs, which may be falling.
//
// The band is the unbroken run of frequencies with SWR <= 2 around the one
// nearest f0 (the lower of two equally near). A frequency whose SWR is no
// number fails the limit.

#include "analysis/plot_state.h"

#include <optional>

namespace velmora {

// `falling`: the frequencies will come in decreasing order.
SwrBandSearch startBandSearch(double f0MHz, bool falling);
void addToBandSearch(SwrBandSearch& search, double fMHz, double swr);
// None when the nearest frequency fails the limit or none came.
std::optional<SwrBand> bandFound(const SwrBandSearch& search);

} // namespace velmora
