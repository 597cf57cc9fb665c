#pragma once
// Z, L and C elements in series ("S") or in parallel ("P"): the arc of the
// point while the added impedance or admittance grows from nothing to its
// full value.

#include "network/complex.h"

namespace velmora {

void applySeriesLumped(int k, Complex gammaIn);
void applyShuntLumped(int k, Complex gammaIn);

} // namespace velmora
