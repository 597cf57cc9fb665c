#pragma once
// Transmission-line elements: a section in cascade ("0") or an open or
// shorted stub in series ("1", "2") or in parallel ("3", "4"), all from the
// input impedance of a lossy line.

#include "network/complex.h"

namespace velmora {

// What a line element is made of, worked out once before its first point.
struct LineConstants {
    double length = 0;         // physical length, metres
    double beta = 0;           // phase constant, radians per metre
    double alpha = 0;          // loss, nepers per metre
    double zl = 0;             // line impedance normalised to Z0
    double velocityFactor = 0; // electrical length = physical / velocityFactor
    int points = 1;            // N
};

LineConstants lineConstants(int k);
// tanh((α + jβ)·ℓe) from exponentials.
Complex lineTanh(const LineConstants& line, double electricalLength);
// (zn + T) / (1 + zn·T): the input of a line terminated in zn, both
// normalised to the line impedance.
Complex lineInput(Complex zn, Complex t);

void applyLineElement(int k, Complex gammaIn);
void lineSection(int k, Complex gammaIn);
void seriesOpenStub(int k, Complex gammaIn);
void seriesShortStub(int k, Complex gammaIn);
void shuntOpenStub(int k, Complex gammaIn);
void shuntShortStub(int k, Complex gammaIn);

} // namespace velmora
