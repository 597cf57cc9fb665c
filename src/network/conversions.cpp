#include "network/conversions.h"

#include "network/chart_limits.h"

namespace velmora {

Complex gammaToImpedance(Complex gamma) {
    const double d = gamma.im * gamma.im + (1 - gamma.re) * (1 - gamma.re);
    return {((1 - gamma.re * gamma.re) - gamma.im * gamma.im) / d, (2 * gamma.im) / d};
}

// Where the formula gives no number (z or y infinite, or too large for its
// square), the limit: the open circuit for an infinite z, the short circuit
// for an infinite y.
Complex impedanceToGamma(Complex z) {
    const double q = (1 + z.re) * (1 + z.re) + z.im * z.im;
    const Complex gamma{((z.im * z.im + z.re * z.re) - 1) / q, (2 * z.im) / q};
    if (isFiniteComplex(gamma)) [[likely]]
        return gamma;
    return impedanceToGammaLimit(z);
}

Complex admittanceToGamma(Complex y) {
    const double q = (1 + y.re) * (1 + y.re) + y.im * y.im;
    const Complex gamma{-((y.im * y.im + y.re * y.re) - 1) / q, (-2 * y.im) / q};
    if (isFiniteComplex(gamma)) [[likely]]
        return gamma;
    // Γ of an admittance y is −Γ of the impedance y.
    const Complex limit = impedanceToGammaLimit(y);
    return {0.0 - limit.re, 0.0 - limit.im};
}

Complex invertComplex(Complex a) {
    const double m = a.im * a.im + a.re * a.re;
    return {a.re / m, -a.im / m};
}

} // namespace velmora
