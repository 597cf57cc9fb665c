// The line transforms. The arc follows the point while the line grows from
// nothing to its full length; phase and loss are both taken over the
// electrical length, the physical length divided by the velocity factor.
//
//   lineConstants .... λ, β, α, zl, vf of element k (or of given values)
//   lineTanh ......... tanh of the complex electrical length
//   lineInput ........ input impedance of a terminated line
//   lineAttachment ... what a section or a stub meets at its input
//   linePoint ........ one point: the network itself is a section's load,
//                      a stub is an open or shorted line added in series or
//                      parallel
//   applyLineElement . the arc, drawn

#include "network/line_elements.h"

#include "network/arc_points.h"
#include "network/chart_limits.h"
#include "network/conversions.h"
#include "program/program.h"

#include <cmath>
#include <cstddef>

namespace velmora {

namespace {

constexpr double dbPerNeper = 8.68589;
// The open and short ends moved just inside the chart, so that the
// termination impedance is finite.
constexpr double openEnd = 1 - 1e-12;
constexpr double shortedEnd = -1 + 1e-12;

Complex scaled(Complex z, double factor) {
    return {z.re * factor, z.im * factor};
}

// tanh of the electrical length at the points t = 1..N of an arc. The last
// point, the element's output, is lineTanh itself; the points before it only
// place the arc's pixels, and step there by multiplication: the phase turns
// by the same angle and the loss grows by the same factor from one point to
// the next, which saves an exponential pair and a sine and cosine per point.
//
// Every point is meant to be the formula's, lineTanh at t/N of the length,
// and the steps stand for it only while they stay within a few roundings of
// it. They drift from it in two ways: the step and every product of the
// formula round to some 6 units of 2^-53 of the doubled phase and loss at
// full length, Φ (a phase or loss error, however large Φ is), and each step
// adds some 4 units of its own. On the chart that is amplified by about the
// line's mismatch, max(zl, 1/zl). So the walk steps only while
// (6·Φ + 4·N)·max(zl, 1/zl) is at most 2^15 units, some 4e-12 rad: a point
// then stands within about 1e-8 pixel of the formula's, so it could land on
// another pixel only if the formula's point lay that close to a pixel's edge.
// That covers every realistic line, hundreds of turns long at a moderate
// mismatch. Past that, and for anything that is no finite number (a length
// whose product with t overflows, a velocity factor or a line impedance of
// 0), every point is the formula itself, and where the formula's order gives
// no number the point is the formula's limit (linePoint). The doubled
// loss is held to 512 nepers as well, so that the walk never reaches the
// exponential's range, where the formula's tanh is no number.
//
// Near a place where the formula is singular the walk cannot tell the
// formula's non-finite value from the finite ones beside it, and its own
// error weighs more; such a stepped point is the formula's too: where tanh is
// near its pole (its denominator, 2 at no length, below 2^-10), and where Γ
// comes within 2^-20 of the open or the short circuit (z or y nearly
// infinite) or is no number.
constexpr double steppedRoundingLimit = 0x1p15; // units of 2^-53 rad
constexpr double steppedLossLimit = 512;        // nepers, 2α·ℓe at full length
constexpr double tanhPoleMargin = 0x1p-10;      // of tanh's denominator
constexpr double chartEndMargin = 0x1p-20;      // of Γ from +1 and -1

struct TanhWalk {
    bool steps = false;                // the walk holds for this line
    double cosStep = 1, sinStep = 0;   // one step of the doubled phase
    double growthStep = 1;             // one step of e^(2α·ℓe)
    double cosPhase = 1, sinPhase = 0; // at the current point
    double growth = 1;
};

bool walkHolds(const LineConstants& line) {
    const double full = electricalLength(line, line.points);
    const double phase = std::fabs((line.beta * 2) * full);
    const double loss = std::fabs((line.alpha * 2) * full);
    const double zl = std::fabs(line.zl);
    const double mismatch = zl >= 1 ? zl : 1 / zl;
    const double roundings = (6 * (phase + loss) + 4 * line.points) * mismatch;
    // Written so that a NaN anywhere fails.
    return roundings <= steppedRoundingLimit && loss <= steppedLossLimit;
}

TanhWalk startTanhWalk(const LineConstants& line) {
    TanhWalk walk;
    // A single point is the end point, which is always the formula's.
    walk.steps = line.points > 1 && walkHolds(line);
    if (!walk.steps) return walk;
    const double step = electricalLength(line, 1);
    walk.cosStep = std::cos((line.beta * 2) * step);
    walk.sinStep = std::sin((line.beta * 2) * step);
    walk.growthStep = std::exp((line.alpha * 2) * step);
    return walk;
}

// One step on: tanh at the next point into value; false where tanh is too
// close to its pole for the step to stand for the formula.
bool stepTanh(TanhWalk& walk, Complex& value) {
    const double c0 = walk.cosPhase;
    walk.cosPhase = c0 * walk.cosStep - walk.sinPhase * walk.sinStep;
    walk.sinPhase = walk.sinPhase * walk.cosStep + c0 * walk.sinStep;
    walk.growth *= walk.growthStep;
    const double decay = 1 / walk.growth;
    const double c = (decay + walk.growth) / 2 + walk.cosPhase;
    value = {(walk.growth - decay) / (c * 2), walk.sinPhase / c};
    return std::fabs(c) >= tanhPoleMargin;
}

bool awayFromChartEnds(Complex gamma) {
    const bool offAxis = std::fabs(gamma.im) >= chartEndMargin;
    const bool offEnds = std::fabs(std::fabs(gamma.re) - 1) >= chartEndMargin;
    return offAxis || offEnds;
}

// The arc of a line element: plots points 1..N, Γ = gammaOf(tanh) with tanh
// at t/N of the electrical length, and marks the last as the arc's end.
template <typename GammaOf> void plotLineArc(int k, const LineConstants& line, GammaOf gammaOf) {
    const auto formulaPoint = [&](int t) {
        return gammaOf(lineTanh(line, electricalLength(line, t)));
    };
    TanhWalk walk = startTanhWalk(line);
    if (walk.steps) {
        for (int t = 1; t < line.points; ++t) {
            // Every point steps, so that the walk keeps pace.
            Complex tanhValue;
            const bool nearPole = !stepTanh(walk, tanhValue);
            Complex gamma = gammaOf(tanhValue);
            if (nearPole || !awayFromChartEnds(gamma)) [[unlikely]]
                gamma = formulaPoint(t);
            plotArcPoint(k, t, gamma);
        }
    } else {
        for (int t = 1; t < line.points; ++t) plotArcPoint(k, t, formulaPoint(t));
    }
    plotArcPoint(k, line.points, formulaPoint(line.points));
    setArcEnd(k, line.points);
}

// The arc of element k from gammaIn, joined by connection code `connection`.
void plotLineElement(int k, Complex gammaIn, char connection) {
    const LineConstants line = lineConstants(k);
    const LineAttachment attachment = lineAttachment(line, connection, gammaIn);
    plotLineArc(k, line, [&](Complex tanhValue) { return linePoint(line, attachment, tanhValue); });
}

} // namespace

LineConstants lineConstants(int k) {
    const auto& row = g.network.elementTable[static_cast<size_t>(k)];
    const auto& params = g.network.elementParams[static_cast<size_t>(k)];
    return lineConstantsFor(row[field::value], params[param::impedanceParam],
                            params[param::velocityFactor], params[param::attenuationDbPerM],
                            currentElementSetting(), arcPointCount(g.network.pointsPerArc));
}

LineConstants lineConstantsFor(double length, double lineOhm, double velocityFactor,
                               double attenuationDbPerM, const ElementSetting& at, int points) {
    const double wavelength = at.lightSpeed / at.f0MHz;
    LineConstants line;
    line.length = length;
    line.beta = (at.pi * 2) / wavelength;
    line.alpha = attenuationDbPerM / dbPerNeper;
    line.zl = lineOhm / at.z0Ohm;
    line.velocityFactor = velocityFactor;
    line.points = points;
    return line;
}

double electricalLength(const LineConstants& line, int t) {
    const double length = (line.length * t) / (line.points * line.velocityFactor);
    if (std::isnan(length) && line.length == 0) [[unlikely]]
        return 0; // a velocity factor of 0 as well
    return length;
}

namespace {

// tanh where the exponentials give no number: the loss beyond their range
// leaves ±1 whatever the phase; a lossless line's quarter wave (c = 0) is
// tanh's pole; a lossless line of infinite length has no limit.
Complex lineTanhLimit(double loss, double growth, double decay, double c) {
    if (std::isinf(growth) || std::isinf(decay)) return {loss > 0 ? 1.0 : -1.0, 0};
    if (!std::isnan(c)) return complexInfinity();
    return {std::nan(""), std::nan("")};
}

} // namespace

Complex lineTanh(const LineConstants& line, double electricalLength) {
    const double decay = std::exp((-2 * line.alpha) * electricalLength);
    const double growth = std::exp((line.alpha * 2) * electricalLength);
    const double phase = (line.beta * 2) * electricalLength;
    const double c = (decay + growth) / 2 + std::cos(phase);
    const Complex t{(growth - decay) / (c * 2), std::sin(phase) / c};
    if (isFiniteComplex(t)) [[likely]]
        return t;
    return lineTanhLimit((line.alpha * 2) * electricalLength, growth, decay, c);
}

Complex lineInput(Complex zn, Complex t) {
    const double nre = t.re + zn.re;
    const double nim = t.im + zn.im;
    const double dre = ((t.re * zn.re) + 1) - (t.im * zn.im);
    const double dim = (t.re * zn.im) + (t.im * zn.re);
    const double q = dre * dre + dim * dim;
    const Complex w{((dre * nre) + (dim * nim)) / q, ((dre * nim) - (nre * dim)) / q};
    if (isFiniteComplex(w)) [[likely]]
        return w;
    if (isInfiniteComplex(t)) return isInfiniteComplex(zn) ? Complex{0, 0} : invertedLimit(zn);
    if (isInfiniteComplex(zn)) return invertedLimit(t);
    const Complex product{t.re * zn.re - t.im * zn.im, t.re * zn.im + t.im * zn.re};
    return dividedLimit({nre, nim}, {product.re + 1, product.im});
}

// The termination and the insertion point of a stub, and the load of a
// section, are the same for every point of the arc, so they are worked out
// once.
LineAttachment lineAttachment(const LineConstants& line, char connection, Complex gammaIn) {
    LineAttachment a;
    switch (connection) {
    case connectOpenStubSeries:
    case connectShortedStubSeries:
        a.join = LineJoin::seriesStub;
        break;
    case connectOpenStubParallel:
    case connectShortedStubParallel:
        a.join = LineJoin::parallelStub;
        break;
    default: // "0", and any damaged code
        a.join = LineJoin::section;
        break;
    }
    const Complex z = gammaToImpedance(gammaIn);
    a.inputImpedance = z;
    if (a.join == LineJoin::section) {
        a.load = {z.re / line.zl, z.im / line.zl};
        return a;
    }
    const bool open = connection == connectOpenStubSeries || connection == connectOpenStubParallel;
    const Complex end = gammaToImpedance({open ? openEnd : shortedEnd, 0});
    a.endImpedance = end;
    a.termination = {end.re / line.zl, end.im / line.zl};
    a.insertion = z;
    a.insertionAdmittance = invertComplex(z);
    return a;
}

namespace {

Complex sum(Complex a, Complex b) {
    return {a.re + b.re, a.im + b.im};
}

// The input impedance, normalised to Z0, of a line terminated in `load`
// (normalised to Z0), by limits: a line of impedance 0 is a short circuit
// and one of infinite impedance an open, once it has any length at all.
Complex lineInputLimit(const LineConstants& line, Complex load, Complex tanhValue) {
    const double zl = line.zl;
    if (zl == 0 || std::isinf(zl)) {
        if (tanhValue.re == 0 && tanhValue.im == 0) return load;
        return zl == 0 ? Complex{0, 0} : complexInfinity();
    }
    const Complex w = lineInput(dividedLimit(load, {zl, 0}), tanhValue);
    if (isInfiniteComplex(w)) return complexInfinity();
    return scaled(w, zl);
}

// The point where the fixed order of linePoint gives no number: the same
// circuit, each step by its limit, from the impedances normalised to Z0.
Complex linePointLimit(const LineConstants& line, const LineAttachment& a, Complex tanhValue) {
    if (a.join == LineJoin::section)
        return impedanceToGamma(lineInputLimit(line, a.inputImpedance, tanhValue));
    const Complex stub = lineInputLimit(line, a.endImpedance, tanhValue);
    if (a.join == LineJoin::seriesStub) return impedanceToGamma(sum(stub, a.inputImpedance));
    const Complex y = sum(invertedLimit(stub), invertedLimit(a.inputImpedance));
    return impedanceToGamma(invertedLimit(y));
}

Complex linePointFormula(const LineConstants& line, const LineAttachment& a, Complex tanhValue) {
    if (a.join == LineJoin::section)
        return impedanceToGamma(scaled(lineInput(a.load, tanhValue), line.zl));
    // The stub's input impedance, normalised to Z0.
    const Complex stub = scaled(lineInput(a.termination, tanhValue), line.zl);
    if (a.join == LineJoin::seriesStub)
        return impedanceToGamma({stub.re + a.insertion.re, stub.im + a.insertion.im});
    const Complex y = a.insertionAdmittance;
    const Complex ys = invertComplex(stub);
    return impedanceToGamma(invertComplex({ys.re + y.re, ys.im + y.im}));
}

} // namespace

Complex linePoint(const LineConstants& line, const LineAttachment& attachment, Complex tanhValue) {
    const Complex gamma = linePointFormula(line, attachment, tanhValue);
    if (isFiniteComplex(gamma)) [[likely]]
        return gamma;
    return linePointLimit(line, attachment, tanhValue);
}

Complex lineEndPoint(const LineConstants& line, const LineAttachment& attachment) {
    return linePoint(line, attachment, lineTanh(line, electricalLength(line, line.points)));
}

void applyLineElement(int k, Complex gammaIn) {
    plotLineElement(
        k, gammaIn,
        codeCharacter(g.network.elementTable[static_cast<size_t>(k)][field::connectionCode]));
}

Complex lineElementOutput(const ElementParts& e, Complex gammaIn, const ElementSetting& at) {
    const LineConstants line =
        lineConstantsFor(e.value, e.impedanceParam, e.velocityFactor, e.attenuationDbPerM, at, 1);
    return lineEndPoint(line, lineAttachment(line, e.connection, gammaIn));
}

void lineSection(int k, Complex gammaIn) {
    plotLineElement(k, gammaIn, connectLineSection);
}
void seriesOpenStub(int k, Complex gammaIn) {
    plotLineElement(k, gammaIn, connectOpenStubSeries);
}
void seriesShortStub(int k, Complex gammaIn) {
    plotLineElement(k, gammaIn, connectShortedStubSeries);
}
void shuntOpenStub(int k, Complex gammaIn) {
    plotLineElement(k, gammaIn, connectOpenStubParallel);
}
void shuntShortStub(int k, Complex gammaIn) {
    plotLineElement(k, gammaIn, connectShortedStubParallel);
}

} // namespace velmora
