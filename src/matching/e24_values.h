#pragma once
// The E24 series of preferred component values.

namespace velmora {

// The E24 value nearest to v by ratio (the series is geometric, so the
// nearest by ratio is the one a relative tolerance would reach first), in
// the same decade or the next; v itself when it is not a positive finite
// number.
double nearestE24(double v);

} // namespace velmora
