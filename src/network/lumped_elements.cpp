// The lumped transforms. Products are taken in the order written, with
// 2π = pi · 2 and pi = 3.1415927, so that every arc point comes out the same
// to the last digit whatever the build.
//
//   ...InSeries ..... the normalised impedance a kind adds at fraction s
//   ...InParallel ... the normalised admittance it adds
//   lossyIn... ...... the same of an L or C with its quality factor
//   seriesArc, parallelArc, seriesOutput, parallelOutput
//                     one loop (or point) for every kind, its step built in;
//                     an L or C with a finite Q takes its lossy step, chosen
//                     once per element

#include "network/lumped_elements.h"

#include "network/arc_points.h"
#include "network/chart_limits.h"
#include "network/conversions.h"
#include "network/element_quality.h"
#include "program/program.h"

#include <cmath>
#include <cstddef>

namespace velmora {

namespace {

// Stands for an exact zero in the admittance of a parallel Z, so that
// R = X = 0 divides by nothing.
constexpr double zeroStandIn = 1e-35;

// What the quality factor Q of an L or C makes of its ideal reactance or
// susceptance, worked out once per element.
struct ElementLoss {
    double inverseQuality = 0; // 1/Q: the loss resistance is |X|/Q
    double shrink = 1;         // 1/(1 + 1/Q²): of 1/(|X|/Q + jX) against 1/(jX)
};

ElementLoss elementLoss(double quality) {
    if (!isFiniteQuality(quality)) return {};
    const double inverse = 1 / quality;
    return {inverse, 1 / (1 + inverse * inverse)};
}

struct LumpedElement {
    double value = 0;     // R in ohm, L in microhenry or C in picofarad
    double reactance = 0; // X of a Z element, ohm
    ElementLoss loss;     // of an L or C with a finite Q
};

using SeriesStep = Complex (*)(const LumpedElement& e, double s, const ElementSetting& at);
// yZ is the admittance of a Z element (impedanceElementAdmittance).
using ParallelStep = Complex (*)(const LumpedElement& e, double s, Complex yZ,
                                 const ElementSetting& at);

Complex impedanceInSeries(const LumpedElement& e, double s, const ElementSetting& at) {
    return {(e.value * s) / at.z0Ohm, (e.reactance * s) / at.z0Ohm};
}
Complex capacitorInSeries(const LumpedElement& e, double s, const ElementSetting& at) {
    const double twoPi = at.pi * 2;
    return {0, (-s) / (((twoPi * at.f0MHz) * e.value) * 1e-6 * at.z0Ohm)};
}
Complex inductorInSeries(const LumpedElement& e, double s, const ElementSetting& at) {
    const double twoPi = at.pi * 2;
    return {0, ((twoPi * at.f0MHz) * s * e.value) / at.z0Ohm};
}
Complex nothingInSeries(const LumpedElement& /*e*/, double /*s*/, const ElementSetting& /*at*/) {
    return {};
}

Complex impedanceInParallel(const LumpedElement& /*e*/, double s, Complex yZ,
                            const ElementSetting& at) {
    return {(at.z0Ohm * s) * yZ.re, (at.z0Ohm * s) * yZ.im};
}
Complex capacitorInParallel(const LumpedElement& e, double s, Complex /*yZ*/,
                            const ElementSetting& at) {
    return {0, 2 * s * at.pi * at.f0MHz * e.value * 1e-6 * at.z0Ohm};
}
Complex inductorInParallel(const LumpedElement& e, double s, Complex /*yZ*/,
                           const ElementSetting& at) {
    return {0, ((-s) * at.z0Ohm) / ((at.pi * 2 * at.f0MHz) * e.value)};
}
Complex nothingInParallel(const LumpedElement& /*e*/, double /*s*/, Complex /*yZ*/,
                          const ElementSetting& /*at*/) {
    return {};
}

// An L or C of quality factor Q grows with its Q fixed: beside the ideal
// reactance x at fraction s its loss resistance |x|/Q, both in proportion
// to s.
template <SeriesStep ideal>
Complex lossyInSeries(const LumpedElement& e, double s, const ElementSetting& at) {
    const Complex dz = ideal(e, s, at);
    return {std::fabs(dz.im) * e.loss.inverseQuality, dz.im};
}

// In parallel the admittance of that impedance: with b the ideal
// susceptance, 1/(|x|/Q + jx) = (|b|/Q + jb) / (1 + 1/Q²).
template <ParallelStep ideal>
Complex lossyInParallel(const LumpedElement& e, double s, Complex yZ, const ElementSetting& at) {
    const Complex dy = ideal(e, s, yZ, at);
    const double b = dy.im * e.loss.shrink;
    return {std::fabs(b) * e.loss.inverseQuality, b};
}

// Element k as the tables hold it, its Q from spare3.
LumpedElement lumpedElement(int k) {
    const auto& row = g.network.elementTable[static_cast<size_t>(k)];
    const auto& params = g.network.elementParams[static_cast<size_t>(k)];
    return {row[field::value], params[param::impedanceParam], elementLoss(row[field::spare3])};
}

LumpedElement lumpedElement(const ElementParts& p) {
    return {p.value, p.impedanceParam, elementLoss(p.quality)};
}

bool isLossy(const LumpedElement& e) {
    return e.loss.inverseQuality != 0;
}

// The admittance of a Z element's 1/(R + jX) in siemens, each part standing
// in for an exact zero where R or X is 0 (the same for every point).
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

// Γ of the point at fraction s of a series element whose input impedance,
// normalised to Z0, is zIn.
template <SeriesStep step>
Complex seriesPoint(const LumpedElement& e, Complex zIn, double s, const ElementSetting& at) {
    const Complex dz = step(e, s, at);
    return impedanceToGamma({zIn.re + dz.re, zIn.im + dz.im});
}

// Γ of the point at fraction s of a parallel element whose input admittance,
// normalised to Z0, is yIn.
template <ParallelStep step>
Complex parallelPoint(const LumpedElement& e, Complex yIn, Complex yZ, double s,
                      const ElementSetting& at) {
    const Complex dy = step(e, s, yZ, at);
    return admittanceToGamma({yIn.re + dy.re, yIn.im + dy.im});
}

template <SeriesStep step> void drawSeriesArc(int k, const LumpedElement& e, Complex gammaIn) {
    const ElementSetting at = currentElementSetting();
    const int n = arcPointCount(g.network.pointsPerArc);
    // The same for every point: worked out once.
    const Complex z = gammaToImpedance(gammaIn);
    for (int t = 1; t <= n; ++t) {
        const double s = static_cast<double>(t) / n;
        plotArcPoint(k, t, seriesPoint<step>(e, z, s, at));
    }
    setArcEnd(k, n);
}

template <ParallelStep step> void drawParallelArc(int k, const LumpedElement& e, Complex gammaIn) {
    const ElementSetting at = currentElementSetting();
    const Complex yZ = impedanceElementAdmittance(e);
    const int n = arcPointCount(g.network.pointsPerArc);
    const Complex y = invertComplex(gammaToImpedance(gammaIn));
    for (int t = 1; t <= n; ++t) {
        const double s = static_cast<double>(t) / n;
        plotArcPoint(k, t, parallelPoint<step>(e, y, yZ, s, at));
    }
    setArcEnd(k, n);
}

// A kind without a lossy step (Z, nothing) has no quality factor: its
// spare3 is not read as one.
template <SeriesStep ideal, SeriesStep lossy> void seriesArc(int k, Complex gammaIn) {
    const LumpedElement e = lumpedElement(k);
    if constexpr (lossy != nullptr) {
        if (isLossy(e)) {
            drawSeriesArc<lossy>(k, e, gammaIn);
            return;
        }
    }
    drawSeriesArc<ideal>(k, e, gammaIn);
}

template <ParallelStep ideal, ParallelStep lossy> void parallelArc(int k, Complex gammaIn) {
    const LumpedElement e = lumpedElement(k);
    if constexpr (lossy != nullptr) {
        if (isLossy(e)) {
            drawParallelArc<lossy>(k, e, gammaIn);
            return;
        }
    }
    drawParallelArc<ideal>(k, e, gammaIn);
}

template <SeriesStep ideal, SeriesStep lossy>
Complex seriesOutput(const ElementParts& p, Complex gammaIn, const ElementSetting& at) {
    const LumpedElement e = lumpedElement(p);
    const Complex z = gammaToImpedance(gammaIn);
    if constexpr (lossy != nullptr) {
        if (isLossy(e)) return seriesPoint<lossy>(e, z, 1, at);
    }
    return seriesPoint<ideal>(e, z, 1, at);
}

template <ParallelStep ideal, ParallelStep lossy>
Complex parallelOutput(const ElementParts& p, Complex gammaIn, const ElementSetting& at) {
    const LumpedElement e = lumpedElement(p);
    const Complex y = invertComplex(gammaToImpedance(gammaIn));
    const Complex yZ = impedanceElementAdmittance(e);
    if constexpr (lossy != nullptr) {
        if (isLossy(e)) return parallelPoint<lossy>(e, y, yZ, 1, at);
    }
    return parallelPoint<ideal>(e, y, yZ, 1, at);
}

// A kind without a quality factor.
template <SeriesStep series, ParallelStep parallel> constexpr LumpedTransforms transforms() {
    return {seriesArc<series, nullptr>, parallelArc<parallel, nullptr>,
            seriesOutput<series, nullptr>, parallelOutput<parallel, nullptr>, false};
}

// An L or C: ideal, or with the loss of its quality factor.
template <SeriesStep series, ParallelStep parallel> constexpr LumpedTransforms withQuality() {
    constexpr SeriesStep lossySeries = lossyInSeries<series>;
    constexpr ParallelStep lossyParallel = lossyInParallel<parallel>;
    return {seriesArc<series, lossySeries>, parallelArc<parallel, lossyParallel>,
            seriesOutput<series, lossySeries>, parallelOutput<parallel, lossyParallel>, true};
}

} // namespace

constinit const LumpedTransforms lumpedImpedance =
    transforms<impedanceInSeries, impedanceInParallel>();
constinit const LumpedTransforms lumpedInductor =
    withQuality<inductorInSeries, inductorInParallel>();
constinit const LumpedTransforms lumpedCapacitor =
    withQuality<capacitorInSeries, capacitorInParallel>();
constinit const LumpedTransforms lumpedNothing = transforms<nothingInSeries, nothingInParallel>();

} // namespace velmora
