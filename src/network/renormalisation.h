#pragma once
// A reflection coefficient referenced to one resistance, as the reflection
// coefficient of the same load referenced to another.

#include "network/complex.h"

namespace velmora {

// S referenced to referenceOhm, as the reflection coefficient at z0Ohm,
// through the impedance Z = R (1 + S)/(1 - S). S = 1 is the open circuit,
// Γ = 1. Only an active load (|S| > 1) whose impedance is -Z0 has no finite Γ.
Complex renormalisedGamma(Complex s, double referenceOhm, double z0Ohm);

} // namespace velmora
