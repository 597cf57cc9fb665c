// The SWR <= 2 band around f0 (swr_band.h).

#include "analysis/swr_band.h"

#include <cmath>
#include <utility>

namespace velmora {

SwrBandSearch startBandSearch(double f0MHz, bool falling) {
    SwrBandSearch search;
    search.f0MHz = f0MHz;
    search.falling = falling;
    return search;
}

void addToBandSearch(SwrBandSearch& s, double fMHz, double swr) {
    const bool within = swr <= 2;
    if (!within) {
        // A failing frequency ends the unbroken run; the next one within the limit starts a new
        // one at its own frequency.
        s.run.steps = 0;
    } else if (s.run.steps++ == 0) {
        s.run.lowMHz = fMHz;
    }
    s.run.highMHz = fMHz;
    const double distance = std::abs(fMHz - s.f0MHz);
    // Falling, the lower of two equally near comes second.
    const bool nearer =
        distance < s.nearestDistance || (s.falling && distance == s.nearestDistance);
    // The run so far holds the side of the band already passed. With f0 at 14 and 13.9, 14.0, 14.1
    // all within, 14.0 sets 13.9 to 14.0 and 14.1 then stretches it.
    if (!s.any || nearer) {
        s.any = true;
        s.nearestDistance = distance;
        s.found = within;
        s.growing = within;
        s.band = s.run;
    } else if (s.growing) {
        s.growing = within;
        if (within) s.band = s.run;
    }
}

std::optional<SwrBand> bandFound(const SwrBandSearch& s) {
    if (!s.found) return std::nullopt;
    SwrBand b = s.band;
    // Falling, the run began at its highest frequency, so its ends are the wrong way round.
    if (s.falling) std::swap(b.lowMHz, b.highMHz);
    return b;
}

} // namespace velmora
