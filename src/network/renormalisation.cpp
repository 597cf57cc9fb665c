#include "network/renormalisation.h"

namespace velmora {

Complex renormalisedGamma(Complex s, double referenceOhm, double z0Ohm) {
    // The same reference: S is already Γ, and stays exact.
    if (referenceOhm == z0Ohm) return s;
    // Γ = (Z - Z0)/(Z + Z0) with Z = R (1 + S)/(1 - S), multiplied through by
    // (1 - S): the open circuit and loads near it stay finite.
    const Complex a{referenceOhm * (1 + s.re), referenceOhm * s.im}; // R (1 + S)
    const Complex b{z0Ohm * (1 - s.re), -z0Ohm * s.im};              // Z0 (1 - S)
    const Complex num{a.re - b.re, a.im - b.im};
    const Complex den{a.re + b.re, a.im + b.im};
    const double d = den.re * den.re + den.im * den.im;
    return {(num.re * den.re + num.im * den.im) / d, (num.im * den.re - num.re * den.im) / d};
}

} // namespace velmora
