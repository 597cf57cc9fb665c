/*
 * Multiplies each quotient through by the conjugate of its denominator, so one real divisor serves
 * both parts; it is zero at Γ = 1, z = -1, y = -1 or a = 0.
 */
#include "network/conversions.h"

namespace velmora {

Complex gammaToImpedance(Complex gamma) {
    const double d = gamma.im * gamma.im + (1 - gamma.re) * (1 - gamma.re);
    return {((1 - gamma.re * gamma.re) - gamma.im * gamma.im) / d, (2 * gamma.im) / d};
}

Complex impedanceToGamma(Complex z) {
    const double q = (1 + z.re) * (1 + z.re) + z.im * z.im;
    return {((z.im * z.im + z.re * z.re) - 1) / q, (2 * z.im) / q};
}

// The negative of impedanceToGamma, as Γ = (1 - y)/(1 + y): y = 3 gives -(9 - 1)/16 = -0.5.
Complex admittanceToGamma(Complex y) {
    const double q = (1 + y.re) * (1 + y.re) + y.im * y.im;
    return {-((y.im * y.im + y.re * y.re) - 1) / q, (-2 * y.im) / q};
}

Complex invertComplex(Complex a) {
    const double m = a.im * a.im + a.re * a.re;
    return {a.re / m, -a.im / m};
}

} // namespace velmora
