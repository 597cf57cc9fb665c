#pragma once
// The locus of the end point over the band: the network evaluated at enough
// frequencies from the lower to the upper edge that two consecutive points
// lie at most a few chart pixels apart (they are joined by a straight line
// when drawn), and the worst SWR among them.

#include "chart/band_cascade.h"
#include "network/complex.h"

namespace velmora {

// The first split of the band; every interval is then halved while its ends
// lie farther apart than bandJoinPixels on the chart (in x or y), at most
// bandMaxHalvings times.
inline constexpr int bandFirstIntervals = 32;
inline constexpr int bandMaxHalvings = 10;
inline constexpr double bandJoinPixels = 3;
// The locus never holds more points than this.
inline constexpr int bandMaxLocusPoints = 4096;

// The chart position of a point (chart coordinates, not rounded).
struct ChartPosition {
    double x = 0;
    double y = 0;
};
ChartPosition chartPositionOf(Complex gamma);

// The band's locus into g.chart.band.locus and its worst SWR.
void evaluateBandLocus(const BandCascade& cascade);
// The end point at one frequency, the start point taken as the band takes it.
Complex bandEndAt(const BandCascade& cascade, double fMHz);

} // namespace velmora
