// Matching with lines of Z0 (or of √(Z0·R)), velocity factor 1, no loss.
//
//   sections .............. the section that turns the load to an angle
//   stubSolutions ......... to the unit-conductance circle, then a stub
//   quarterWaveSolutions .. to the real axis, then a λ/4 transformer
//
// A section turns Γ clockwise by 2βℓ about the centre. Angles are the
// chart's, in radians; β is the transform's, with the program's pi, so that
// a length of turn/(2β) turns Γ by that much. Near half a turn that is not
// quite so: the transform works a line out from tanh βℓ, whose pole lies
// there, and the last digits of its denominator 1 + cos 2βℓ set where the
// point lands - at a high SWR enough to show at the centre. So a section's
// length is taken on until the point lands where it is meant to as the
// transform itself works it out; and as an exact quarter wave gives the
// transform no number at all, the transformer is a hair longer or shorter
// (3e-7 of its length up to an SWR of 100, 3e-5 at a million), with the impedance that turns a
// point of the load's circle exactly into the centre.

#include "network/match_lines.h"

#include "network/conversions.h"
#include "network/line_elements.h"
#include "network/network_state.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <limits>
#include <numbers>
#include <utility>

namespace velmora {

namespace {

using cplx = std::complex<double>;

constexpr double fullTurn = 2 * std::numbers::pi;
constexpr double halfTurn = std::numbers::pi;

// The transform's denominator 1 + cos 2βℓ rounds to nothing within about
// 1e-8 rad of half a turn: a section is kept this far from it.
constexpr double poleMargin = 2e-8;
// Within this of half a turn the denominator's last digits step visibly.
constexpr double nearPole = 1e-5;

struct Polar {
    double magnitude;
    double angle;
};

Polar polarOf(Complex gamma) {
    return {std::hypot(gamma.re, gamma.im), std::atan2(gamma.im, gamma.re)};
}

// β in radians per metre, as the line transform has it for a velocity
// factor of 1.
double phaseConstant(const MatchProblem& p) {
    return (p.pi * 2) / (p.lightSpeed / p.f0MHz);
}

// A lossless line of velocity factor 1.
MatchElement line(double lengthM, char connection, double impedanceOhm) {
    MatchElement e;
    e.kindCode = static_cast<unsigned char>(kindLine);
    e.value = lengthM + 0.0; // a zero without its sign
    e.connectionCode = static_cast<unsigned char>(connection);
    e.impedanceParam = impedanceOhm;
    e.velocityFactor = 1;
    e.attenuationDbPerM = 0;
    return e;
}

// The constants of a lossless line of normalised impedance zl.
LineConstants lineOf(double lengthM, double zl, const MatchProblem& p) {
    LineConstants c;
    c.length = lengthM;
    c.beta = phaseConstant(p);
    c.zl = zl;
    c.velocityFactor = 1;
    return c;
}

cplx tanhOf(const LineConstants& c) {
    const Complex t = lineTanh(c, c.length);
    return {t.re, t.im};
}

// --- sections ----------------------------------------------------------------------

// The clockwise turn from angle `from` to `to`, in [0, 2π).
double clockwiseTurn(double from, double to) {
    double turn = std::remainder(from - to, fullTurn); // in [−π, π]
    if (turn < 0) turn += fullTurn;
    return turn < fullTurn ? turn : 0.0;
}

double keptOffPole(double turn) {
    const double offPole = turn - halfTurn;
    if (std::fabs(offPole) >= poleMargin) return turn;
    return halfTurn + (offPole < 0 ? -poleMargin : poleMargin);
}

// Γ after a section of Z0 of this length from the load, as the transform
// works it out (the line impedance is Z0, so nothing is rescaled).
Complex sectionEnd(Complex load, double lengthM, const MatchProblem& p) {
    const Complex t = lineTanh(lineOf(lengthM, 1, p), lengthM);
    return impedanceToGamma(lineInput(gammaToImpedance(load), t));
}

// How far short of `angle` a section of this length leaves the load.
double angleMissed(Complex load, double lengthM, double angle, const MatchProblem& p) {
    const Complex end = sectionEnd(load, lengthM, p);
    return std::remainder(std::atan2(end.im, end.re) - angle, fullTurn);
}

// The best of the lengths tried: the one whose point lands nearest `angle`.
struct SectionSearch {
    Complex load;
    double angle;
    const MatchProblem& p;
    double best = 0;
    double bestMiss = std::numeric_limits<double>::infinity();

    double tryLength(double lengthM) {
        const double miss = angleMissed(load, lengthM, angle, p);
        if (std::fabs(miss) < bestMiss) {
            best = lengthM;
            bestMiss = std::fabs(miss);
        }
        return miss;
    }
};

// Secant steps on where the transform makes the point land, from turn/(2β).
void secantSteps(SectionSearch& search, double turn) {
    const double beta = phaseConstant(search.p);
    double a = keptOffPole(turn) / (2 * beta);
    double missA = search.tryLength(a);
    double b = a + 1e-9 / beta;
    for (int step = 0; step < 8 && search.bestMiss > 0; ++step) {
        const double missB = search.tryLength(b);
        if (!std::isfinite(missB) || missB == missA) break;
        const double next = b - missB * (b - a) / (missB - missA);
        a = b;
        missA = missB;
        b = keptOffPole(next * 2 * beta) / (2 * beta);
    }
}

// Near half a turn the transform's denominator 1 + cos 2βℓ is a whole
// number k of units u = 2^-53, and a section of phase π − ε turns Γ by
// π − 2ku/ε: that steps with k, so the secant finds no smooth slope there.
// The point lands short of half a turn by Δ for k = Δ²/(2u) and ε = 2ku/Δ,
// so the whole numbers about k are tried as well.
void stepsNearThePole(SectionSearch& search, double turn) {
    constexpr double unit = 0x1p-53;
    const double shortBy = halfTurn - turn; // Δ
    if (!(std::fabs(shortBy) < nearPole)) return;
    const double beta = phaseConstant(search.p);
    const double k = std::round(shortBy * shortBy / (2 * unit));
    for (double step = std::max(1.0, k - 2); step <= k + 2; ++step) {
        const double epsilon = 2 * step * unit / shortBy;
        search.tryLength((halfTurn - epsilon) / (2 * beta));
    }
}

// The length of turn/(2β), taken on until the point lands where the
// transform itself makes it land; the best length found that lands on a
// number.
double sectionLength(Complex load, double turn, double angle, const MatchProblem& p) {
    SectionSearch search{load, angle, p};
    secantSteps(search, turn);
    stepsNearThePole(search, turn);
    return search.best;
}

// The section of Z0 that turns the load from its angle to `angle` on its
// circle about the centre: the shortest that is not negative.
MatchElement sectionTo(Complex load, double angle, const MatchProblem& p) {
    const double turn = clockwiseTurn(polarOf(load).angle, angle);
    return line(sectionLength(load, turn, angle, p), connectLineSection, p.z0Ohm);
}

// The two solutions in the order of their sections' lengths.
void orderBySection(MatchSolutions& out) {
    if (out.count == 2 && out.solutions[1].elements[0].value < out.solutions[0].elements[0].value)
        std::swap(out.solutions[0], out.solutions[1]);
}

// --- stubs -------------------------------------------------------------------------

// The electrical length βℓ of the stub whose input admittance, normalised to
// Z0, is j·b: tan βℓ = b open, −cot βℓ = b shorted; in (0, π).
double stubTurn(double b, MatchKind kind) {
    if (kind == MatchKind::shortedStub) return halfTurn / 2 + std::atan(b);
    const double turn = std::atan(b);
    return turn > 0 ? turn : turn + halfTurn;
}

} // namespace

// The unit-conductance circle is the circle |Γ| = −cos φ: the load's circle
// about the centre meets it at φ = ±arccos(−|Γ|), where y = 1 + jb with
// b = −2·|Γ|·sin φ / (1 − |Γ|²). The stub adds −jb.
MatchSolutions stubSolutions(Complex gamma, MatchKind kind, const MatchProblem& p) {
    MatchSolutions out;
    const double magnitude = polarOf(gamma).magnitude;
    const double meet = std::acos(-magnitude);
    const char connection =
        kind == MatchKind::openStub ? connectOpenStubParallel : connectShortedStubParallel;
    for (const double phi : {meet, -meet}) {
        const double b = -2 * magnitude * std::sin(phi) / (1 - magnitude * magnitude);
        const double stubLength = keptOffPole(2 * stubTurn(-b, kind)) / (2 * phaseConstant(p));
        MatchSolution s;
        s.elements[0] = sectionTo(gamma, phi, p);
        s.elements[1] = line(stubLength, connection, p.z0Ohm);
        addMatchSolution(out, s);
    }
    orderBySection(out);
    return out;
}

namespace {

// --- quarter-wave transformers -----------------------------------------------------

// The transformer turns Γ by half a turn and a little more or less: an
// exact quarter wave has the pole of tanh at its end. The point it turns into
// the centre then lies off the real axis by about 1.3·offset/√SWR, and the
// section to that point must keep off the pole too: by 1e-7 rad, where the
// transform's last digits still follow the length smoothly.
double transformerOffPole(double swr) {
    return std::max(1e-6, 1e-7 * std::sqrt(swr));
}

// Γ of the point that a line of this tanh and of normalised impedance zt
// turns into the centre: its input 1/zt (normalised to the line) is
// (zn + T)/(1 + zn·T) of the load zn = (w − T)/(1 − w·T).
cplx pointIntoCentre(double zt, cplx t) {
    const cplx w = 1 / zt;
    const cplx z = (w - t) / (1.0 - w * t) * zt;
    return (z - 1.0) / (z + 1.0);
}

// The transformer's impedance, normalised to Z0: of those near the ideal
// √(R/Z0) the one whose point into the centre lies on the load's circle,
// by a few secant steps.
double transformerImpedance(double ideal, double magnitude, cplx t) {
    const auto miss = [&](double zt) { return std::abs(pointIntoCentre(zt, t)) - magnitude; };
    double a = ideal, b = ideal * (1 + 1e-6);
    double missA = miss(a), missB = miss(b);
    for (int step = 0; step < 20 && missB != 0 && missB != missA; ++step) {
        const double next = b - missB * (b - a) / (missB - missA);
        a = b;
        missA = missB;
        b = next;
        missB = miss(b);
    }
    return std::isfinite(missB) && std::fabs(missB) <= std::fabs(miss(ideal)) ? b : ideal;
}

struct Transformer {
    double length;    // metres
    double impedance; // normalised to Z0
    double turn;      // of the section that leads to it
};

// The transformer a little longer or shorter than λ/4 whose section from
// the load is the shorter; ideal is √(R/Z0).
Transformer transformerFor(Complex gamma, double ideal, double swr, const MatchProblem& p) {
    const Polar load = polarOf(gamma);
    Transformer best{0, 0, fullTurn};
    for (const double offPole : {transformerOffPole(swr), -transformerOffPole(swr)}) {
        const double length = (halfTurn + offPole) / (2 * phaseConstant(p));
        const cplx t = tanhOf(lineOf(length, 1, p));
        const double zt = transformerImpedance(ideal, load.magnitude, t);
        const double angle = std::arg(pointIntoCentre(zt, t));
        const double turn = clockwiseTurn(load.angle, angle);
        if (turn < best.turn) best = {length, zt, turn};
    }
    return best;
}

} // namespace

// At the maximum of the standing wave (φ = 0) the line sees R = Z0·SWR, at
// the minimum (φ = π) R = Z0/SWR; a λ/4 line of √(Z0·R) turns R into Z0.
MatchSolutions quarterWaveSolutions(Complex gamma, const MatchProblem& p) {
    MatchSolutions out;
    const double magnitude = polarOf(gamma).magnitude;
    const double swr = (1 + magnitude) / (1 - magnitude);
    for (const double ideal : {std::sqrt(swr), 1 / std::sqrt(swr)}) {
        const Transformer q = transformerFor(gamma, ideal, swr, p);
        const double angle = polarOf(gamma).angle - q.turn;
        MatchSolution s;
        s.elements[0] = line(sectionLength(gamma, q.turn, angle, p), connectLineSection, p.z0Ohm);
        s.elements[1] = line(q.length, connectLineSection, q.impedance * p.z0Ohm);
        addMatchSolution(out, s);
    }
    orderBySection(out);
    return out;
}

} // namespace velmora
