// The lumped transforms. Products are taken in the order written, with
// 2π = pi · 2 and pi = 3.1415927, so that every arc point comes out the same
// to the last digit whatever the build.

#include "network/lumped_elements.h"

#include "network/arc_points.h"
#include "network/chart_limits.h"
#include "network/conversions.h"
#include "program/program.h"

#include <cmath>
#include <cstddef>

namespace velmora {

namespace {

// Stands for an exact zero in the admittance of a parallel Z, so that
// R = X = 0 divides by nothing.
constexpr double zeroStandIn = 1e-35;

// The normalised impedance added in series at fraction s of the element.
Complex seriesImpedance(const LumpedElement& e, double s, const ElementSetting& at) {
    const double twoPi = at.pi * 2;
    const double f0 = at.f0MHz;
    const double z0 = at.z0Ohm;
    Complex dz;
    switch (e.kind) {
    case kindImpedance:
        dz.re = (e.value * s) / z0;
        dz.im = (e.reactance * s) / z0;
        break;
    case kindCapacitor:
        dz.im = (-s) / (((twoPi * f0) * e.value) * 1e-6 * z0);
        break;
    case kindInductor:
        dz.im = ((twoPi * f0) * s * e.value) / z0;
        break;
    default:
        break;
    }
    return dz;
}

// The normalised admittance added in parallel at fraction s of the element.
Complex shuntAdmittance(const LumpedElement& e, double s, Complex yZ, const ElementSetting& at) {
    const double pi = at.pi;
    const double f0 = at.f0MHz;
    const double z0 = at.z0Ohm;
    Complex dy;
    switch (e.kind) {
    case kindImpedance:
        dy.re = (z0 * s) * yZ.re;
        dy.im = (z0 * s) * yZ.im;
        break;
    case kindCapacitor:
        dy.im = 2 * s * pi * f0 * e.value * 1e-6 * z0;
        break;
    case kindInductor:
        dy.im = ((-s) * z0) / ((pi * 2 * f0) * e.value);
        break;
    default:
        break;
    }
    return dy;
}

} // namespace

LumpedElement lumpedElement(int k) {
    const auto& row = g.network.elementTable[static_cast<size_t>(k)];
    const auto& params = g.network.elementParams[static_cast<size_t>(k)];
    return {codeCharacter(row[field::kindCode]), row[field::value], params[param::impedanceParam]};
}

Complex seriesLumpedPoint(const LumpedElement& e, Complex zIn, double s, const ElementSetting& at) {
    const Complex dz = seriesImpedance(e, s, at);
    return impedanceToGamma({zIn.re + dz.re, zIn.im + dz.im});
}

Complex impedanceElementAdmittance(const LumpedElement& e) {
    const double r = e.value;
    const double x = e.reactance;
    const double m = r * r + x * x;
    Complex y{zeroStandIn, zeroStandIn};
    if (r != 0) y.re = r / m;
    if (x != 0) y.im = (-x) / m;
    // An infinite R or X makes m infinite too: the part is its limit.
    if (std::isnan(y.re) || std::isnan(y.im)) {
        const Complex limit = invertedLimit({r, x});
        if (r != 0) y.re = limit.re;
        if (x != 0) y.im = limit.im;
    }
    return y;
}

Complex shuntLumpedPoint(const LumpedElement& e, Complex yIn, Complex yZ, double s,
                         const ElementSetting& at) {
    const Complex dy = shuntAdmittance(e, s, yZ, at);
    return admittanceToGamma({yIn.re + dy.re, yIn.im + dy.im});
}

void applySeriesLumped(int k, Complex gammaIn) {
    const LumpedElement e = lumpedElement(k);
    const ElementSetting at = currentElementSetting();
    const int n = arcPointCount(g.network.pointsPerArc);
    // The same for every point: worked out once.
    const Complex z = gammaToImpedance(gammaIn);
    for (int t = 1; t <= n; ++t) {
        const double s = static_cast<double>(t) / n;
        plotArcPoint(k, t, seriesLumpedPoint(e, z, s, at));
    }
    setArcEnd(k, n);
}

void applyShuntLumped(int k, Complex gammaIn) {
    const LumpedElement e = lumpedElement(k);
    const ElementSetting at = currentElementSetting();
    const Complex yZ = impedanceElementAdmittance(e);
    const int n = arcPointCount(g.network.pointsPerArc);
    const Complex y = invertComplex(gammaToImpedance(gammaIn));
    for (int t = 1; t <= n; ++t) {
        const double s = static_cast<double>(t) / n;
        plotArcPoint(k, t, shuntLumpedPoint(e, y, yZ, s, at));
    }
    setArcEnd(k, n);
}

} // namespace velmora
