#pragma once
// The conversions between the three forms of a chart point: reflection
// coefficient Γ, normalised impedance z and normalised admittance y.
// Γ = (z − 1)/(z + 1), y = 1/z. Each is computed in the program's fixed order
// of operations. Only the conversions to Γ take the limit where that order
// gives no number (network/chart_limits); the others have no guards, and
// their callers keep away from the singular points.

#include "network/complex.h"

namespace velmora {

Complex gammaToImpedance(Complex gamma);
Complex impedanceToGamma(Complex z);
Complex admittanceToGamma(Complex y);
Complex invertComplex(Complex a);

} // namespace velmora
