// The computation.
//
//   calcCompute ........ the terms in rectangular form, the operation, then
//                        the result rows
//   toRectangular ...... a polar term as real and imaginary part
//   the operations ..... +, -, *, / of the two terms; EXP and LN of the first
//   lnAngle ............ the angle of the first term in [0, 2 pi)
//   resultPhase ........ the result's phase in degrees, 0 up to 360
//
// The calculator handles its own arithmetic faults: a step whose value is no
// finite number (an overflow, an invalid operation) ends the computation
// through the fault handler, where the rest of the program would only leave
// the variable unchanged.

#include "calculator/calculator_compute.h"

#include "calculator/calculator_fault.h"
#include "calculator/calculator_panel.h"
#include "calculator/calculator_terms.h"
#include "platform/text.h"
#include "platform/timing.h"
#include "program/program.h"

#include <cmath>
#include <string>

namespace velmora {

namespace {

enum class Outcome {
    result,  // the result is there
    refused, // a zero divisor or the LN of 0: no result
    fault,   // an arithmetic fault: the fault handler
};

struct Terms {
    double a1 = 0, a2 = 0; // first term
    double b1 = 0, b2 = 0; // second term
};

struct Result {
    double re = 0;
    double im = 0;
};

bool finite(double v) {
    return std::isfinite(v);
}

Outcome checked(const Result& r) {
    return finite(r.re) && finite(r.im) ? Outcome::result : Outcome::fault;
}

// atan(1): the angles of this screen are built on it.
double quarterTurn() {
    return std::atan(1.0);
}

bool toRectangular(int term, double& re, double& im) {
    const TermFields t = termFields(term);
    if (!isPolar(t.mode)) {
        re = t.a;
        im = t.b;
        return true;
    }
    const double angle = t.b * quarterTurn() / 45;
    re = std::cos(angle) * t.a;
    im = std::sin(angle) * t.a;
    return finite(angle) && finite(re) && finite(im);
}

Outcome sum(const Terms& t, Result& r) {
    r = {t.b1 + t.a1, t.b2 + t.a2};
    return checked(r);
}

// The first term minus the second.
Outcome difference(const Terms& t, Result& r) {
    r = {t.a1 - t.b1, t.a2 - t.b2};
    return checked(r);
}

Outcome product(const Terms& t, Result& r) {
    r = {t.b1 * t.a1 - t.b2 * t.a2, t.b2 * t.a1 + t.b1 * t.a2};
    return checked(r);
}

// The first term divided by the second.
Outcome quotient(const Terms& t, Result& r) {
    const double d = t.b1 * t.b1 + t.b2 * t.b2;
    if (!finite(d)) return Outcome::fault;
    if (d == 0) return Outcome::refused;
    r = {(t.b1 * t.a1 + t.b2 * t.a2) / d, (-t.a1 * t.b2 + t.b1 * t.a2) / d};
    return checked(r);
}

// EXP of the first term, its imaginary part taken in radians.
Outcome exponential(const Terms& t, Result& r) {
    const double e = std::exp(t.a1);
    if (!finite(e)) return Outcome::fault;
    r = {std::cos(t.a2) * e, std::sin(t.a2) * e};
    return checked(r);
}

// The angle of a1 + j a2 in radians, from 0 up to 2 pi.
bool lnAngle(double a1, double a2, double& angle) {
    double t = 0;
    if (a1 != 0) {
        const double slope = a2 / a1;
        if (!finite(slope)) return false;
        t = std::atan(slope);
    } else if (a2 > 0) {
        t = 2 * quarterTurn();
    } else if (a2 < 0) {
        t = 6 * quarterTurn();
    }
    if (a1 < 0) {
        angle = 4 * quarterTurn() + t;
    } else if (a2 < 0 && a1 > 0) {
        angle = 8 * quarterTurn() + t;
    } else {
        angle = t;
    }
    return true;
}

// LN of the first term.
Outcome logarithm(const Terms& t, Result& r) {
    const double m = t.a1 * t.a1 + t.a2 * t.a2;
    if (!finite(m)) return Outcome::fault;
    if (m == 0) return Outcome::refused;
    double angle = 0;
    if (!lnAngle(t.a1, t.a2, angle)) return Outcome::fault;
    r = {std::log(std::sqrt(m)), angle};
    return checked(r);
}

Outcome operate(const std::string& op, const Terms& t, Result& r) {
    if (op == "+") return sum(t, r);
    if (op == "-") return difference(t, r);
    if (op == "*") return product(t, r);
    if (op == "/") return quotient(t, r);
    if (op == "E") return exponential(t, r);
    if (op == "L") return logarithm(t, r);
    // An operation the calculator does not know (from a damaged network
    // file) has no result until one of the operation keys is pressed.
    return Outcome::refused;
}

// The phase of re + j im in degrees; a phase of a full turn is 0.
bool resultPhase(double re, double im, double& phase) {
    double a = 0;
    if (re != 0) {
        const double slope = im / re;
        if (!finite(slope)) return false;
        a = 45 * std::atan(slope) / quarterTurn();
    } else if (im > 0) {
        a = 90;
    } else if (im < 0) {
        a = 270;
    }
    phase = a;
    if (re < 0) phase = 180 + a;
    if (re > 0 && im < 0) phase = 360 + a;
    if (phase == 360) phase = 0;
    return true;
}

void printRectangularRow(const Result& r) {
    locateText(resultRectangularRow, fieldAColumn);
    printText(rowBlanks);
    printText("i");
    locateText(resultRectangularRow, fieldAColumn);
    printNumber(r.re);
    locateText(resultRectangularRow, fieldBColumn);
    printNumber(r.im);
}

// Row 16: the modulus and the phase; false on a fault.
bool printPolarRow(const Result& r) {
    locateText(resultPolarRow, fieldAColumn);
    printText("                          m                           f");
    const double squared = r.re * r.re + r.im * r.im;
    if (!finite(squared)) return false;
    locateText(resultPolarRow, fieldAColumn);
    printNumber(std::sqrt(squared));
    double phase = 0;
    if (!resultPhase(r.re, r.im, phase)) return false;
    if (r.re == 0 && r.im == 0) return true;
    locateText(resultPolarRow, fieldBColumn);
    printNumber(phase);
    return true;
}

} // namespace

void calcCompute() {
    CalculatorState& c = g.calculator;
    c.resultShown = 1;
    Terms t;
    Result r;
    Outcome outcome = Outcome::fault;
    if (toRectangular(0, t.a1, t.a2) && toRectangular(1, t.b1, t.b2))
        outcome = operate(c.calcOperation, t, r);
    if (outcome == Outcome::refused) {
        beep();
        showCalcError();
        c.resultShown = 0;
    }
    if (outcome == Outcome::fault) calcFault();
    if (c.resultShown == 0) return;

    c.resultRe = r.re;
    c.resultIm = r.im;
    printRectangularRow(r);
    if (!printPolarRow(r)) calcFault();
}

} // namespace velmora
