// The chain matrices and the transducer gain. Each element takes its
// impedance, admittance or line exactly as its transform in the cascade
// does (the same units, the same pi), so that the cascade's end point is
// the source-side Γ of its matrix into the start point.
//
//   seriesMatrix, shuntMatrix . a series impedance, a shunt admittance
//   qualityFactor ............. Q of a row's spare3, 0 for an ideal element
//   ...ChainMatrix ............ one kind, by connection
//   cascadeChainMatrix ........ the product from the source side
//   transducerGain ............ 4·(1 - |ΓL|²) / |source voltage per load wave|²

#include "network/two_port.h"

#include "network/element_kinds.h"
#include "network/element_quality.h"
#include "network/line_elements.h"
#include "network/network_state.h"
#include "network/table_element.h"
#include "program/program.h"

#include <cmath>
#include <cstddef>

namespace velmora {

namespace {

using cplx = std::complex<double>;

ChainMatrix seriesMatrix(cplx z) {
    return {{1, 0}, z, {0, 0}, {1, 0}};
}
ChainMatrix shuntMatrix(cplx y) {
    return {{1, 0}, {0, 0}, y, {1, 0}};
}

// The matrix of a lumped element of impedance z (ohm) by its connection; a
// damaged connection adds nothing, as in the cascade.
ChainMatrix lumpedMatrix(cplx zOhm, char connection, const ElementSetting& at) {
    if (connection == connectSeries) return seriesMatrix(zOhm / at.z0Ohm);
    if (connection == connectParallel) return shuntMatrix(at.z0Ohm / zOhm);
    return {};
}

// The loss resistance of a reactance x with quality factor q; none for an
// ideal element (q not a positive finite number).
double lossResistance(double x, double q) {
    if (!isFiniteQuality(q)) return 0;
    return std::fabs(x) / q;
}

double angularMHz(const ElementSetting& at) {
    return (at.pi * 2) * at.f0MHz; // ω in 1e6 rad/s
}

// The input impedance (normalised to Z0) of an open or a shorted stub of
// line impedance zl and electrical length gammaL. The cascade ends a stub
// just inside the chart, at a resistance of some 1e-12 (or 1e12) of Z0;
// here the ends are ideal, which moves the end point by that much.
cplx stubImpedance(cplx zl, cplx gammaL, bool open) {
    const cplx t = std::tanh(gammaL);
    return open ? zl / t : zl * t;
}

} // namespace

ChainMatrix impedanceChainMatrix(const ElementParts& e, double /*q*/, const ElementSetting& at) {
    const double r = e.value;
    const double x = e.impedanceParam;
    if (e.connection != connectParallel) return lumpedMatrix({r, x}, e.connection, at);
    // In parallel each part of 1/(R + jX) is 0 where R or X is, so that a Z
    // of R = X = 0 adds nothing across the network, as in the cascade.
    const double m = r * r + x * x;
    const cplx y{r != 0 ? r / m : 0, x != 0 ? -x / m : 0};
    return shuntMatrix(y * at.z0Ohm);
}

ChainMatrix inductorChainMatrix(const ElementParts& e, double q, const ElementSetting& at) {
    const double x = angularMHz(at) * e.value; // µH: ωL in ohm
    return lumpedMatrix({lossResistance(x, q), x}, e.connection, at);
}

ChainMatrix capacitorChainMatrix(const ElementParts& e, double q, const ElementSetting& at) {
    const double x = -1 / (angularMHz(at) * e.value * 1e-6); // pF: -1/(ωC) in ohm
    return lumpedMatrix({lossResistance(x, q), x}, e.connection, at);
}

ChainMatrix lineChainMatrix(const ElementParts& e, double /*q*/, const ElementSetting& at) {
    const LineConstants line =
        lineConstantsFor(e.value, e.impedanceParam, e.velocityFactor, e.attenuationDbPerM, at, 1);
    const cplx gammaL = cplx{line.alpha, line.beta} * electricalLength(line, 1);
    const cplx zl{line.zl, 0};
    switch (e.connection) {
    case connectOpenStubSeries:
    case connectShortedStubSeries:
        return seriesMatrix(stubImpedance(zl, gammaL, e.connection == connectOpenStubSeries));
    case connectOpenStubParallel:
    case connectShortedStubParallel:
        return shuntMatrix(1.0 /
                           stubImpedance(zl, gammaL, e.connection == connectOpenStubParallel));
    default: { // "0", and any damaged code, as in the cascade
        const cplx ch = std::cosh(gammaL);
        const cplx sh = std::sinh(gammaL);
        return {ch, zl * sh, sh / zl, ch};
    }
    }
}

ChainMatrix chainProduct(const ChainMatrix& m, const ChainMatrix& n) {
    return {m.a * n.a + m.b * n.c, m.a * n.b + m.b * n.d, m.c * n.a + m.d * n.c,
            m.c * n.b + m.d * n.d};
}

ChainMatrix elementChainMatrix(const ElementKindRow* kind, const ElementParts& e, double q,
                               const ElementSetting& at) {
    if (kind == nullptr || kind->chain == nullptr) return {};
    return kind->chain(e, q, at);
}

ChainMatrix tableElementChainMatrix(int k, const ElementSetting& at) {
    const ElementParts e = tableElementParts(k);
    const double kindCode = g.network.elementTable[static_cast<size_t>(k)][field::kindCode];
    return elementChainMatrix(elementKindOf(kindCode), e, e.quality, at);
}

ChainMatrix cascadeChainMatrix(const ElementSetting& at) {
    ChainMatrix m;
    for (int k = elementRowsInUse(g.network.elementCount); k >= 1; --k)
        m = chainProduct(m, tableElementChainMatrix(k, at));
    return m;
}

namespace {

// The voltage and current (normalised to Z0) at the source side per unit
// incident wave at the load, whose reflection is loadGamma: the load side
// has v = 1 + ΓL and i = 1 - ΓL.
struct SourceSide {
    cplx v;
    cplx i;
};
SourceSide sourceSide(const ChainMatrix& m, Complex loadGamma) {
    const cplx gl{loadGamma.re, loadGamma.im};
    const cplx v2 = 1.0 + gl;
    const cplx i2 = 1.0 - gl;
    return {m.a * v2 + m.b * i2, m.c * v2 + m.d * i2};
}

} // namespace

Complex sourceSideGamma(const ChainMatrix& m, Complex loadGamma) {
    const SourceSide s = sourceSide(m, loadGamma);
    const cplx gamma = (s.v - s.i) / (s.v + s.i);
    return {gamma.real(), gamma.imag()};
}

double transducerGain(const ChainMatrix& m, Complex loadGamma) {
    // The load takes 1 - |ΓL|² (per Z0); a source of voltage v + i (per Z0)
    // behind Z0 has (v + i)²/4 available.
    const SourceSide s = sourceSide(m, loadGamma);
    const double loadPower = 1 - (loadGamma.re * loadGamma.re + loadGamma.im * loadGamma.im);
    return 4 * loadPower / std::norm(s.v + s.i);
}

TransducerLoss transducerLoss(const ChainMatrix& m, Complex loadGamma) {
    const Complex end = sourceSideGamma(m, loadGamma);
    const double accepted = 1 - (end.re * end.re + end.im * end.im);
    TransducerLoss loss;
    loss.gain = transducerGain(m, loadGamma);
    loss.mismatchDb = -10 * std::log10(accepted);
    loss.dissipatedDb = -10 * std::log10(loss.gain / accepted);
    return loss;
}

TransducerLoss networkTransducerLoss() {
    const Complex start{g.network.nodeTable[0][node::gammaRe],
                        g.network.nodeTable[0][node::gammaIm]};
    return transducerLoss(cascadeChainMatrix(currentElementSetting()), start);
}

} // namespace velmora
