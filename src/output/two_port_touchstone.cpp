// The two-port Touchstone file.
//
//   scatteringOfChain ..... S from the normalised chain matrix
//   twoPortLine ........... "f S11 S21 S12 S22", each as its real and
//                           imaginary part, the order of version 1.1
//   writeTwoPortTouchstone  checks, the text, the safe replacement

#include "output/two_port_touchstone.h"

#include "output/network_file_store.h"
#include "platform/shortest_number.h"

#include <cmath>

namespace velmora {

namespace {

using cplx = std::complex<double>;

bool finite(cplx v) {
    return std::isfinite(v.real()) && std::isfinite(v.imag());
}

bool finiteScattering(const ScatteringMatrix& s) {
    return finite(s.s11) && finite(s.s21) && finite(s.s12) && finite(s.s22);
}

void appendComplex(std::string& text, cplx v) {
    text += ' ';
    appendShortestNumber(text, v.real());
    text += ' ';
    appendShortestNumber(text, v.imag());
}

void appendLine(std::string& text, double fMHz, const ScatteringMatrix& s) {
    appendShortestNumber(text, fMHz);
    appendComplex(text, s.s11);
    appendComplex(text, s.s21);
    appendComplex(text, s.s12);
    appendComplex(text, s.s22);
    text += "\r\n";
}

TouchstoneWriting refused(const std::string& text) {
    return {false, text};
}

} // namespace

// With both ports at the reference the matrix normalises to, the usual
// conversion: Δ = A + B + C + D, S11 = (A + B - C - D)/Δ,
// S21 = 2/Δ, S12 = 2(AD - BC)/Δ, S22 = (-A + B - C + D)/Δ.
ScatteringMatrix scatteringOfChain(const ChainMatrix& m) {
    const cplx delta = m.a + m.b + m.c + m.d;
    return {(m.a + m.b - m.c - m.d) / delta, 2.0 / delta, 2.0 * (m.a * m.d - m.b * m.c) / delta,
            (-m.a + m.b - m.c + m.d) / delta};
}

TouchstoneWriting writeTwoPortTouchstone(const std::string& name,
                                         std::span<const TwoPortPoint> points, double z0Ohm) {
    if (points.empty()) return refused("no frequencies to write");
    if (!(std::isfinite(z0Ohm) && z0Ohm > 0)) return refused("Z0 is not a positive number");
    std::string text = "! VELMORA matching network as a two-port: port 1 at the source side,\r\n"
                       "! port 2 at the load (the start point), referenced to Z0\r\n"
                       "# MHZ S RI R ";
    appendShortestNumber(text, z0Ohm);
    text += "\r\n";
    double last = 0;
    for (const TwoPortPoint& p : points) {
        if (!(std::isfinite(p.fMHz) && p.fMHz > last))
            return refused("the frequencies are not positive and increasing");
        last = p.fMHz;
        const ScatteringMatrix s = scatteringOfChain(p.chain);
        if (!finiteScattering(s)) return refused("an S-parameter is not a finite number");
        appendLine(text, p.fMHz, s);
    }
    if (!replaceFileSafely(name, text)) return refused("the file cannot be written");
    return {true, ""};
}

} // namespace velmora
