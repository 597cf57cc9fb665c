#pragma once
// The E24 series of preferred component values, and the series an element
// kind's row names.

#include "network/element_kinds.h"

namespace velmora {

// The E24 value nearest to v by ratio (the series is geometric, so the
// nearest by ratio is the one a relative tolerance would reach first), in
// the same decade or the next, as the double nearest its decimal (0.91 is
// 0.91, not the double below it); v itself when it is not a positive finite
// number, or when that value lies beyond the doubles.
double nearestE24(double v);

// v rounded to the series: nearestE24(v) for the E24 series, v itself for
// none.
double nearestInSeries(RoundingSeries series, double v);

} // namespace velmora
