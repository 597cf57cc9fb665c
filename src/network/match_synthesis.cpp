// Closed-form matching networks: the load checked, the L-networks, and the
// kinds made of lines (network/match_lines) handed on.
//
//   matchSolutions ..... the load checked, then the solutions of one kind
//   idealLumpedSolutions  shunt first from the unit-resistance circle, series
//                        first from the unit-conductance circle; a load on
//                        one of them matched by a single element, once
//   lumpedSolutions .... those, or the lossy ones (network/match_with_losses)
//
// The values are worked out with the program's own constants and in the
// units of the transforms (network/match_lumped), so that the cascade
// undoes exactly what was computed here.

#include "network/match_synthesis.h"

#include "network/conversions.h"
#include "network/match_lines.h"
#include "network/match_lumped.h"
#include "network/match_with_losses.h"
#include "network/network_state.h"

#include <cmath>
#include <cstddef>
#include <optional>

namespace velmora {

namespace {

// --- lumped elements ---------------------------------------------------------------

// A load this close to the unit circle of resistance or conductance, which
// the conversion from Γ leaves some roundings off, lies on it.
constexpr double onCircle = 1e-12;

bool onUnitCircle(double c) {
    return std::fabs(c - 1) <= onCircle;
}

// √(c·(1 − c)) for the part c of the load whose unit circle the first element
// is to reach: none beyond the circle, 0 on it.
std::optional<double> circleRoot(double c) {
    if (!(c <= 1 + onCircle)) return std::nullopt;
    if (onUnitCircle(c)) return 0.0;
    return std::sqrt(c * (1 - c));
}

// The two signs of a root, the second only where it differs from the first.
int signCount(double root) {
    return root == 0 ? 1 : 2;
}

// A load already on the unit circle the first element is to reach needs no
// first element by the root of the sign of its own part (that root is the
// load's own part): the network is the other kind's single element, which
// the other kind offers.
bool leadsToTheLoadItself(double root, bool loadOnTheCircle, double loadPart) {
    return loadOnTheCircle && std::signbit(root) == std::signbit(loadPart);
}

// The two elements, the one of them that is zero (of a load on a unit
// circle) left out.
void addLNetwork(MatchSolutions& out, const MatchElement& first, const MatchElement& second) {
    MatchSolution s;
    s.elementCount = 0;
    for (const MatchElement& e : {first, second})
        if (e.value != 0) s.elements[static_cast<size_t>(s.elementCount++)] = e;
    addMatchSolution(out, s);
}

// Shunt first: along the circle of the load's conductance g to y' = g + jb'
// on the unit-resistance circle (g·g + b'·b' = g, which needs g ≤ 1), then a
// series reactance cancelling what is left of z' = 1/y'.
void addShuntFirst(MatchSolutions& out, Complex z, const MatchProblem& p) {
    const Complex y = invertComplex(z);
    const double g = y.re;
    const std::optional<double> root = circleRoot(g);
    if (!root) return;
    for (int i = 0; i < signCount(*root); ++i) {
        const double b = i == 0 ? *root : -*root;
        if (leadsToTheLoadItself(b, onUnitCircle(z.re), y.im)) continue;
        const Complex between = invertComplex({g, b});
        addLNetwork(out, shuntSusceptance((b - y.im) / p.z0Ohm, p),
                    seriesReactance(-between.im * p.z0Ohm, p));
    }
}

// Series first: along the circle of the load's resistance r to z' = r + jx'
// on the unit-conductance circle (r·r + x'·x' = r, which needs r ≤ 1), then a
// shunt susceptance cancelling what is left of y' = 1/z'.
void addSeriesFirst(MatchSolutions& out, Complex z, const MatchProblem& p) {
    const Complex y = invertComplex(z);
    const double r = z.re;
    const std::optional<double> root = circleRoot(r);
    if (!root) return;
    for (int i = 0; i < signCount(*root); ++i) {
        const double x = i == 0 ? *root : -*root;
        if (leadsToTheLoadItself(x, onUnitCircle(y.re), z.im)) continue;
        const Complex between = invertComplex({r, x});
        addLNetwork(out, seriesReactance((x - z.im) * p.z0Ohm, p),
                    shuntSusceptance(-between.im / p.z0Ohm, p));
    }
}

MatchSolutions idealLumpedSolutions(Complex z, const MatchProblem& p) {
    MatchSolutions out;
    addShuntFirst(out, z, p);
    addSeriesFirst(out, z, p);
    return out;
}

// The ideal networks, or the lossy ones where L or C has a finite Q.
MatchSolutions lumpedSolutions(Complex z, const MatchProblem& p) {
    if (hasLossyLumpedParts(p)) return lossyLumpedSolutions(z, p);
    return idealLumpedSolutions(z, p);
}

// A load with some resistance that is not the centre already.
bool matchable(Complex gamma) {
    return std::hypot(gamma.re, gamma.im) >= matchedGamma && hasResistanceToMatch(gamma);
}

} // namespace

bool hasResistanceToMatch(Complex gamma) {
    const double magnitude = std::hypot(gamma.re, gamma.im);
    const double swr = (1 + magnitude) / (1 - magnitude);
    return magnitude < 1 && swr <= losslessSwr;
}

void addMatchSolution(MatchSolutions& out, const MatchSolution& s) {
    if (out.count >= maxMatchSolutions) return;
    for (const MatchElement& e : s.elements)
        if (!std::isfinite(e.value) || !std::isfinite(e.impedanceParam)) return;
    out.solutions[static_cast<size_t>(out.count++)] = s;
}

MatchSolutions matchSolutions(MatchKind kind, const MatchProblem& p) {
    if (!matchable(p.startGamma)) return {};
    switch (kind) {
    case MatchKind::lNetwork:
        return lumpedSolutions(gammaToImpedance(p.startGamma), p);
    case MatchKind::openStub:
    case MatchKind::shortedStub:
        return stubSolutions(p.startGamma, kind, p);
    case MatchKind::quarterWave:
        return quarterWaveSolutions(p.startGamma, p);
    }
    return {};
}

} // namespace velmora
