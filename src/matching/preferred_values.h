#pragma once
// The series of preferred component values (E12, E24, E48, E96): the two
// values of a series on either side of a value, and the nearest of them.

#include "network/element_kinds.h"

namespace velmora {

// The values of a series on either side of v, each the double nearest its
// decimal (0.91 is 0.91, not the double below it): the largest at most v
// and the smallest at least v, so both are v's own value when v lies on
// the series. v itself for both when v is no positive finite number or the
// series is none, and v itself for a side that lies beyond the doubles.
struct SeriesNeighbours {
    double lower = 0;
    double upper = 0;
};

SeriesNeighbours seriesNeighbours(RoundingSeries series, double v);

// The neighbour of v nearest by ratio (the series are geometric, so the
// nearest by ratio is the one a relative tolerance would reach first), the
// lower one on a tie; v itself where seriesNeighbours leaves it.
double nearestInSeries(RoundingSeries series, double v);

// nearestInSeries of the E24 series.
double nearestE24(double v);

} // namespace velmora
