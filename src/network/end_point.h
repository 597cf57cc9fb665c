#pragma once
// The network's end point: the node after the last element, the start point
// when there is no element.

#include "network/complex.h"

namespace velmora {

// Γ of the end point as the last evaluation left it.
Complex endPointGamma();
// The SWR of an end point: infinite for |Γ| >= 1, NaN for no number.
double endPointSwr(Complex gamma);

} // namespace velmora
