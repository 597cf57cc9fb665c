#include "network/chart_limits.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace velmora {

namespace {

constexpr double infinity = std::numeric_limits<double>::infinity();
constexpr double notANumber = std::numeric_limits<double>::quiet_NaN();

bool hasNaN(Complex a) {
    return std::isnan(a.re) || std::isnan(a.im);
}

bool isZero(Complex a) {
    return a.re == 0 && a.im == 0;
}

// Both finite, b not 0: each scaled by the larger part of b, so that neither
// |b|² nor the products overflow or vanish on the way.
Complex dividedScaled(Complex a, Complex b) {
    const double scale = std::max(std::fabs(b.re), std::fabs(b.im));
    const Complex bs{b.re / scale, b.im / scale};
    const Complex as{a.re / scale, a.im / scale};
    const double m = bs.re * bs.re + bs.im * bs.im;
    // 0.0 + drops a negative zero, which would be written as "-0".
    return {0.0 + (as.re * bs.re + as.im * bs.im) / m, 0.0 + (as.im * bs.re - as.re * bs.im) / m};
}

} // namespace

bool isFiniteComplex(Complex a) {
    return std::isfinite(a.re) && std::isfinite(a.im);
}

bool isInfiniteComplex(Complex a) {
    return !hasNaN(a) && !isFiniteComplex(a);
}

Complex complexInfinity() {
    return {infinity, 0};
}

Complex dividedLimit(Complex a, Complex b) {
    if (hasNaN(a) || hasNaN(b)) return {notANumber, notANumber};
    const bool aInfinite = isInfiniteComplex(a);
    const bool bInfinite = isInfiniteComplex(b);
    if (aInfinite && bInfinite) return {notANumber, notANumber};
    if (aInfinite) return complexInfinity();
    if (bInfinite) return {0, 0};
    if (isZero(b)) return isZero(a) ? Complex{notANumber, notANumber} : complexInfinity();
    const Complex q = dividedScaled(a, b);
    // Beyond the largest double: a quotient by a b near the smallest one.
    return isFiniteComplex(q) ? q : complexInfinity();
}

Complex invertedLimit(Complex a) {
    return dividedLimit({1, 0}, a);
}

Complex impedanceToGammaLimit(Complex z) {
    if (hasNaN(z)) return {notANumber, notANumber};
    if (isInfiniteComplex(z)) return {1, 0};
    const Complex t = dividedLimit({2, 0}, {z.re + 1, z.im});
    if (!isFiniteComplex(t)) return {notANumber, notANumber}; // z = −1: Γ has no limit
    return {1 - t.re, 0.0 - t.im};
}

Complex gammaToImpedanceLimit(Complex gamma) {
    return dividedLimit({1 + gamma.re, gamma.im}, {1 - gamma.re, 0.0 - gamma.im});
}

} // namespace velmora
