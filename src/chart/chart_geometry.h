#pragma once
// The one mapping between chart pixels and reflection coefficients.

#include "network/complex.h"

namespace velmora {

Complex gammaFromPixel(double x, double y);
// Chart coordinates of Γ, not rounded.
void pixelFromGamma(Complex gamma, double& x, double& y);

} // namespace velmora
