// The line transforms. The arc follows the point while the line grows from
// nothing to its full length; phase and loss are both taken over the
// electrical length, the physical length divided by the velocity factor.
//
//   lineConstants .... λ, β, α, zl, vf of element k
//   lineTanh ......... tanh of the complex electrical length
//   lineInput ........ input impedance of a terminated line
//   lineSection ...... the network itself is the line's load
//   stubs ............ an open or shorted line added in series or parallel

#include "network/line_elements.h"

#include "network/arc_points.h"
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

enum class StubJoin { series, parallel };

double electricalLength(const LineConstants& line, int t) {
    return (line.length * t) / (line.points * line.velocityFactor);
}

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
// 0), every point is the formula itself, and where the formula gives no
// number the point is put nowhere, as the formula would have it. The doubled
// loss is held to 512 nepers as well, so that the walk never reaches the
// exponential's range, where the formula's tanh is no number.
//
// Near a place where the formula is singular the walk cannot tell the
// formula's non-finite value from the finite ones beside it, and its own
// error weighs more; such a stepped point is the formula's too: where tanh is
// near its pole (its denominator, 2 at no length, below 2^-10), and where Γ
// comes within 2^-20 of the open or the short circuit (z or y nearly
// infinite) or is no number (impedanceToGamma then makes both parts NaN, or
// the real part NaN and the imaginary part 0).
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

// The termination and the insertion point are the same for every point of a
// stub's arc, so they are worked out once.
struct StubEnds {
    Complex termination; // the far end, normalised to the line
    Complex insertion;   // the network at the stub, normalised to Z0
    Complex insertionAdmittance;
};

StubEnds stubEnds(const LineConstants& line, double endGamma, Complex gammaIn) {
    const Complex end = gammaToImpedance({endGamma, 0});
    StubEnds ends;
    ends.termination = {end.re / line.zl, end.im / line.zl};
    ends.insertion = gammaToImpedance(gammaIn);
    ends.insertionAdmittance = invertComplex(ends.insertion);
    return ends;
}

// The input impedance, normalised to Z0, of the stub whose tanh is tanhValue.
Complex stubImpedance(const LineConstants& line, Complex tanhValue, const StubEnds& ends) {
    return scaled(lineInput(ends.termination, tanhValue), line.zl);
}

Complex joinStub(Complex stub, const StubEnds& ends, StubJoin join) {
    const Complex z = ends.insertion;
    if (join == StubJoin::series) return {stub.re + z.re, stub.im + z.im};
    const Complex y = ends.insertionAdmittance;
    const Complex ys = invertComplex(stub);
    return invertComplex({ys.re + y.re, ys.im + y.im});
}

void applyStub(int k, Complex gammaIn, double endGamma, StubJoin join) {
    const LineConstants line = lineConstants(k);
    const StubEnds ends = stubEnds(line, endGamma, gammaIn);
    plotLineArc(k, line, [&](Complex tanhValue) {
        const Complex stub = stubImpedance(line, tanhValue, ends);
        return impedanceToGamma(joinStub(stub, ends, join));
    });
}

} // namespace

LineConstants lineConstants(int k) {
    const auto& row = g.network.elementTable[static_cast<size_t>(k)];
    const auto& params = g.network.elementParams[static_cast<size_t>(k)];
    const double wavelength = g.shell.lightSpeed / g.network.f0MHz;
    LineConstants line;
    line.length = row[field::value];
    line.beta = (g.shell.pi * 2) / wavelength;
    line.alpha = params[param::attenuationDbPerM] / dbPerNeper;
    line.zl = params[param::impedanceParam] / g.network.z0Ohm;
    line.velocityFactor = params[param::velocityFactor];
    line.points = arcPointCount(g.network.pointsPerArc);
    return line;
}

Complex lineTanh(const LineConstants& line, double electricalLength) {
    const double decay = std::exp((-2 * line.alpha) * electricalLength);
    const double growth = std::exp((line.alpha * 2) * electricalLength);
    const double phase = (line.beta * 2) * electricalLength;
    const double c = (decay + growth) / 2 + std::cos(phase);
    return {(growth - decay) / (c * 2), std::sin(phase) / c};
}

Complex lineInput(Complex zn, Complex t) {
    const double nre = t.re + zn.re;
    const double nim = t.im + zn.im;
    const double dre = ((t.re * zn.re) + 1) - (t.im * zn.im);
    const double dim = (t.re * zn.im) + (t.im * zn.re);
    const double q = dre * dre + dim * dim;
    return {((dre * nre) + (dim * nim)) / q, ((dre * nim) - (nre * dim)) / q};
}

void applyLineElement(int k, Complex gammaIn) {
    const auto code =
        codeCharacter(g.network.elementTable[static_cast<size_t>(k)][field::connectionCode]);
    switch (code) {
    case connectOpenStubSeries:
        seriesOpenStub(k, gammaIn);
        break;
    case connectShortedStubSeries:
        seriesShortStub(k, gammaIn);
        break;
    case connectOpenStubParallel:
        shuntOpenStub(k, gammaIn);
        break;
    case connectShortedStubParallel:
        shuntShortStub(k, gammaIn);
        break;
    default: // "0", and any damaged code
        lineSection(k, gammaIn);
        break;
    }
}

void lineSection(int k, Complex gammaIn) {
    const LineConstants line = lineConstants(k);
    // The load, normalised to the line, is the same for every point.
    const Complex z = gammaToImpedance(gammaIn);
    const Complex zn{z.re / line.zl, z.im / line.zl};
    plotLineArc(k, line, [&](Complex tanhValue) {
        const Complex w = lineInput(zn, tanhValue);
        return impedanceToGamma(scaled(w, line.zl));
    });
}

void seriesOpenStub(int k, Complex gammaIn) {
    applyStub(k, gammaIn, openEnd, StubJoin::series);
}
void seriesShortStub(int k, Complex gammaIn) {
    applyStub(k, gammaIn, shortedEnd, StubJoin::series);
}
void shuntOpenStub(int k, Complex gammaIn) {
    applyStub(k, gammaIn, openEnd, StubJoin::parallel);
}
void shuntShortStub(int k, Complex gammaIn) {
    applyStub(k, gammaIn, shortedEnd, StubJoin::parallel);
}

} // namespace velmora
