#pragma once
// Transmission-line elements: a section in cascade ("0") or an open or
// shorted stub in series ("1", "2") or in parallel ("3", "4"), all from the
// input impedance of a lossy line.
//
// The arithmetic of one point is pure (no tables, no screen), so that what
// evaluates the network without drawing it computes each point as the
// drawing transforms do, to the last digit.

#include "network/complex.h"
#include "network/element_setting.h"
#include "network/element_transform.h"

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

// Element k as the tables hold it, with the points per arc of the evaluation.
LineConstants lineConstants(int k);
// A line of the given length (m), line impedance (ohm), velocity factor and
// loss (dB/m) at a setting, drawn with `points` points.
LineConstants lineConstantsFor(double length, double lineOhm, double velocityFactor,
                               double attenuationDbPerM, const ElementSetting& at, int points);
// The electrical length at point t of N: (length · t) / (N · vf); 0 for a
// line of no length whatever its velocity factor.
double electricalLength(const LineConstants& line, int t);
// tanh((α + jβ)·ℓe) from exponentials; where they give no number, the
// limit: ±1 once the loss is beyond the exponential's range, infinite at a
// lossless line's quarter wave.
Complex lineTanh(const LineConstants& line, double electricalLength);
// (zn + T) / (1 + zn·T): the input of a line terminated in zn, both
// normalised to the line impedance; 1/zn for an infinite T, 1/T for an
// infinite zn.
Complex lineInput(Complex zn, Complex t);

// How a line element meets the network at its input, the same for every
// point of its arc: a section transforms the input impedance, a stub adds
// its own impedance or admittance to it.
enum class LineJoin { section, seriesStub, parallelStub };
struct LineAttachment {
    LineJoin join = LineJoin::section;
    Complex load;                // a section: the input impedance normalised to the line
    Complex termination;         // a stub: its far end, normalised to the line
    Complex insertion;           // a stub: the input impedance, normalised to Z0
    Complex insertionAdmittance; // its inverse
    // The same two normalised to Z0, for the limits where the line's
    // impedance is 0 or infinite.
    Complex inputImpedance; // the element's input
    Complex endImpedance;   // a stub's far end
};

// The input of a line of connection code `connection` ("0".."4"; any other
// code is a section) at the element input gammaIn.
LineAttachment lineAttachment(const LineConstants& line, char connection, Complex gammaIn);
// Γ of the point whose tanh is tanhValue; where the fixed order of the
// formula gives no number, its limit.
Complex linePoint(const LineConstants& line, const LineAttachment& attachment, Complex tanhValue);
// Γ at the line's full length: the node after the element.
Complex lineEndPoint(const LineConstants& line, const LineAttachment& attachment);

void applyLineElement(int k, Complex gammaIn);
// The line of e at its full length, drawn with one point, from gammaIn.
Complex lineElementOutput(const ElementParts& e, Complex gammaIn, const ElementSetting& at);
void lineSection(int k, Complex gammaIn);
void seriesOpenStub(int k, Complex gammaIn);
void seriesShortStub(int k, Complex gammaIn);
void shuntOpenStub(int k, Complex gammaIn);
void shuntShortStub(int k, Complex gammaIn);

} // namespace velmora
