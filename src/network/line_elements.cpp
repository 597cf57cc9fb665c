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

// The input impedance, normalised to Z0, of the stub of element k at point t.
Complex stubImpedance(const LineConstants& line, int t, double endGamma) {
    const Complex tanhValue = lineTanh(line, electricalLength(line, t));
    const Complex end = gammaToImpedance({endGamma, 0});
    const Complex zn{end.re / line.zl, end.im / line.zl};
    return scaled(lineInput(zn, tanhValue), line.zl);
}

Complex joinStub(Complex stub, Complex gammaIn, StubJoin join) {
    const Complex z = gammaToImpedance(gammaIn);
    if (join == StubJoin::series) return {stub.re + z.re, stub.im + z.im};
    const Complex y = invertComplex(z);
    const Complex ys = invertComplex(stub);
    return invertComplex({ys.re + y.re, ys.im + y.im});
}

void applyStub(int k, Complex gammaIn, double endGamma, StubJoin join) {
    const LineConstants line = lineConstants(k);
    for (int t = 1; t <= line.points; ++t) {
        const Complex stub = stubImpedance(line, t, endGamma);
        plotArcPoint(k, t, impedanceToGamma(joinStub(stub, gammaIn, join)));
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
        static_cast<char>(g.network.elementTable[static_cast<size_t>(k)][field::connectionCode]);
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
    for (int t = 1; t <= line.points; ++t) {
        const Complex tanhValue = lineTanh(line, electricalLength(line, t));
        const Complex z = gammaToImpedance(gammaIn);
        const Complex zn{z.re / line.zl, z.im / line.zl};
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
