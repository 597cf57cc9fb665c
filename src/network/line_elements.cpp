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
// After 100 steps the products stand within some 1e-14 of the direct values.
struct TanhWalk {
    double cosStep = 1, sinStep = 0;   // one step of the doubled phase
    double growthStep = 1;             // one step of e^(2α·ℓe)
    double cosPhase = 1, sinPhase = 0; // at the current point
    double growth = 1;
};

TanhWalk startTanhWalk(const LineConstants& line) {
    const double step = electricalLength(line, 1);
    TanhWalk walk;
    walk.cosStep = std::cos((line.beta * 2) * step);
    walk.sinStep = std::sin((line.beta * 2) * step);
    walk.growthStep = std::exp((line.alpha * 2) * step);
    return walk;
}

Complex nextTanh(const LineConstants& line, TanhWalk& walk, int t) {
    if (t == line.points) return lineTanh(line, electricalLength(line, t));
    const double c0 = walk.cosPhase;
    walk.cosPhase = c0 * walk.cosStep - walk.sinPhase * walk.sinStep;
    walk.sinPhase = walk.sinPhase * walk.cosStep + c0 * walk.sinStep;
    walk.growth *= walk.growthStep;
    const double decay = 1 / walk.growth;
    const double c = (decay + walk.growth) / 2 + walk.cosPhase;
    return {(walk.growth - decay) / (c * 2), walk.sinPhase / c};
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

// The input impedance, normalised to Z0, of the stub at point t.
Complex stubImpedance(const LineConstants& line, TanhWalk& walk, int t, const StubEnds& ends) {
    const Complex tanhValue = nextTanh(line, walk, t);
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
    TanhWalk walk = startTanhWalk(line);
    for (int t = 1; t <= line.points; ++t) {
        const Complex stub = stubImpedance(line, walk, t, ends);
        plotArcPoint(k, t, impedanceToGamma(joinStub(stub, ends, join)));
    }
    setArcEnd(k, line.points);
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
    TanhWalk walk = startTanhWalk(line);
    for (int t = 1; t <= line.points; ++t) {
        const Complex tanhValue = nextTanh(line, walk, t);
        const Complex w = lineInput(zn, tanhValue);
        plotArcPoint(k, t, impedanceToGamma(scaled(w, line.zl)));
    }
    setArcEnd(k, line.points);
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
