#pragma once
// The chart's points where the fixed formulas give no number: an impedance
// or admittance that is infinite or too large for its square, and the
// element values whose reactance or susceptance is infinite. Each routine
// takes the limit of the formula there. Infinity is one point: a complex
// value with an infinite part and no NaN, written {∞, 0} when made here.
// A NaN comes out only where no limit exists (Γ at z = −1, which only a
// negative resistance reaches, or a NaN going in).

#include "network/complex.h"

namespace velmora {

bool isFiniteComplex(Complex a);
// Some part infinite, none NaN.
bool isInfiniteComplex(Complex a);
Complex complexInfinity();

// a / b without overflow in between: x/0 = ∞ (x ≠ 0), x/∞ = 0, ∞/x = ∞;
// 0/0 and ∞/∞ are NaN.
Complex dividedLimit(Complex a, Complex b);
Complex invertedLimit(Complex a);
// (z − 1)/(z + 1) as 1 − 2/(z + 1): Γ = 1 for an infinite z.
Complex impedanceToGammaLimit(Complex z);
// (1 + Γ)/(1 − Γ): infinite at Γ = 1.
Complex gammaToImpedanceLimit(Complex gamma);

} // namespace velmora
