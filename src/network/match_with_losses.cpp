// The lossy L-networks in closed form.
//
//   direction ......... how an element of one kind moves the point per unit
//                       of its normalised reactance or susceptance
//   meetings .......... the ray w + t·a on the circle 1/(1 - τ·b): the
//                       quadratic in τ, then t from it
//   checked ........... the rows checked by the two-port of their kinds
//   addTopology ....... every pair of kinds of one topology, the two least
//                       lossy networks

#include "network/match_with_losses.h"

#include "network/conversions.h"
#include "network/element_kinds.h"
#include "network/element_quality.h"
#include "network/element_setting.h"
#include "network/match_lumped.h"
#include "network/network_state.h"
#include "network/two_port.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <complex>
#include <cstddef>
#include <optional>

namespace velmora {

namespace {

using cplx = std::complex<double>;

// A root this far below 0 (the round-off of a single-element network) is 0.
constexpr double rootSlack = 1e-12;

bool isInductor(char connection, int sign) {
    return connection == connectSeries ? sign > 0 : sign < 0;
}

double qualityOf(bool inductor, const MatchProblem& p) {
    return elementQuality(inductor ? p.inductorQuality : p.capacitorQuality);
}

// A series element of sign s adds |x|·(1/Q + j·s) to the impedance, a
// shunt one |b|·j·s/(1 + j·s/Q) to the admittance (x, b normalised).
cplx direction(char connection, int sign, const MatchProblem& p) {
    const double q = qualityOf(isInductor(connection, sign), p);
    const double lossPerUnit = q > 0 ? 1 / q : 0;
    const auto s = static_cast<double>(sign);
    if (connection == connectSeries) return {lossPerUnit, s};
    return cplx{0, s} / cplx{1, s * lossPerUnit};
}

// The part of p across the direction a: Im(p·conj(a)).
double across(cplx p, cplx a) {
    return std::imag(p * std::conj(a));
}

struct Meeting {
    double first = 0;  // t, the first element's magnitude
    double second = 0; // τ, the second's
};

// The real roots of A·τ² + B·τ + C = 0 (none, one or two).
int quadraticRoots(double a, double b, double c, std::array<double, 2>& roots) {
    if (a == 0) {
        if (b == 0) return 0;
        roots[0] = -c / b;
        return 1;
    }
    const double discriminant = b * b - 4 * a * c;
    if (!(discriminant >= 0)) return 0;
    const double q = -0.5 * (b + std::copysign(std::sqrt(discriminant), b));
    roots[0] = q / a;
    if (q == 0) return 1;
    roots[1] = c / q;
    return 2;
}

// Where w + t·a = 1/(1 - τ·b) with t, τ ≥ 0. Multiplied by |1 - τ·b|², the
// part across a of 1 - τ·conj(b) - w·|1 - τ·b|² vanishes: a quadratic in τ.
int meetings(cplx w, cplx a, cplx b, std::array<Meeting, 2>& out) {
    const double cw = across(w, a);
    const double qa = -std::norm(b) * cw;
    const double qb = -across(std::conj(b), a) + 2 * b.real() * cw;
    const double qc = across(1.0, a) - cw;
    std::array<double, 2> roots{};
    const int n = quadraticRoots(qa, qb, qc, roots);
    int count = 0;
    for (size_t i = 0; i < static_cast<size_t>(n); ++i) {
        const double tau = roots[i] < 0 && roots[i] > -rootSlack ? 0.0 : roots[i];
        if (!(tau >= 0)) continue;
        const cplx point = 1.0 / (1.0 - tau * b);
        double t = std::real((point - w) * std::conj(a)) / std::norm(a);
        if (t < 0 && t > -rootSlack) t = 0;
        if (!(t >= 0) || !std::isfinite(t)) continue;
        out[static_cast<size_t>(count++)] = {t, tau};
    }
    return count;
}

MatchElement lossyElement(char connection, int sign, double magnitude, const MatchProblem& p) {
    const double u = sign * magnitude;
    MatchElement e = connection == connectSeries ? seriesReactance(u * p.z0Ohm, p)
                                                 : shuntSusceptance(u / p.z0Ohm, p);
    e.quality = qualityOf(codeCharacter(e.kindCode) == kindInductor, p);
    return e;
}

// A network found, and the power it lets reach the load.
struct Found {
    MatchSolution solution;
    double gain = 0;
};

// Networks of one topology offered at most, as the ideal ones.
constexpr int perTopology = 2;

// The rows, an element of nothing left out.
MatchSolution rowsOf(const std::array<MatchElement, matchElements>& elements) {
    MatchSolution s;
    s.elementCount = 0;
    for (const MatchElement& e : elements)
        if (e.value != 0) s.elements[static_cast<size_t>(s.elementCount++)] = e;
    return s;
}

// The two-port of the rows at f0, as their kinds compute it.
ChainMatrix rowsMatrix(const MatchSolution& s, const MatchProblem& p) {
    const ElementSetting at{p.z0Ohm, p.f0MHz, p.pi, p.lightSpeed};
    ChainMatrix m;
    for (size_t k = static_cast<size_t>(s.elementCount); k-- > 0;) {
        const MatchElement& e = s.elements[k];
        const ElementParts parts{e.value, e.impedanceParam, e.velocityFactor, e.attenuationDbPerM,
                                 codeCharacter(e.connectionCode)};
        m = chainProduct(m, elementChainMatrix(elementKindOf(e.kindCode), parts, e.quality, at));
    }
    return m;
}

// The network, with its gain, if it ends on the centre.
std::optional<Found> checked(const MatchSolution& s, const MatchProblem& p) {
    if (s.elementCount == 0) return std::nullopt;
    const ChainMatrix m = rowsMatrix(s, p);
    const Complex end = sourceSideGamma(m, p.startGamma);
    if (!(std::hypot(end.re, end.im) < lossyMatchedGamma)) return std::nullopt;
    return Found{s, transducerGain(m, p.startGamma)};
}

bool sameElement(const MatchElement& a, const MatchElement& b) {
    return a.kindCode == b.kindCode && a.connectionCode == b.connectionCode &&
           std::fabs(a.value - b.value) <= 1e-9 * std::fabs(a.value);
}

bool holdsNetwork(const MatchSolutions& out, const MatchSolution& s) {
    for (size_t i = 0; i < static_cast<size_t>(out.count); ++i) {
        const MatchSolution& t = out.solutions[i];
        bool same = t.elementCount == s.elementCount;
        for (size_t j = 0; same && j < static_cast<size_t>(s.elementCount); ++j)
            same = sameElement(t.elements[j], s.elements[j]);
        if (same) return true;
    }
    return false;
}

// The networks of one topology, the least lossy two: the first element (at
// the load) of connection `first` on the load's immittance w, the second of
// the other.
void addTopology(MatchSolutions& out, cplx w, char first, char second, const MatchProblem& p) {
    std::array<Found, 8> found{};
    size_t count = 0;
    MatchSolutions topology;
    for (const int s1 : {1, -1}) {
        for (const int s2 : {1, -1}) {
            std::array<Meeting, 2> m{};
            const int n = meetings(w, direction(first, s1, p), direction(second, s2, p), m);
            for (size_t i = 0; i < static_cast<size_t>(n); ++i) {
                const MatchSolution s = rowsOf({lossyElement(first, s1, m[i].first, p),
                                                lossyElement(second, s2, m[i].second, p)});
                if (const std::optional<Found> f = checked(s, p)) found[count++] = *f;
            }
        }
    }
    std::stable_sort(found.begin(), found.begin() + static_cast<std::ptrdiff_t>(count),
                     [](const Found& a, const Found& b) { return a.gain > b.gain; });
    for (size_t i = 0; i < count && topology.count < perTopology; ++i)
        if (!holdsNetwork(topology, found[i].solution))
            addMatchSolution(topology, found[i].solution);
    for (size_t i = 0; i < static_cast<size_t>(topology.count); ++i)
        addMatchSolution(out, topology.solutions[i]);
}

} // namespace

bool hasLossyLumpedParts(const MatchProblem& p) {
    return isFiniteQuality(p.inductorQuality) || isFiniteQuality(p.capacitorQuality);
}

MatchSolutions lossyLumpedSolutions(Complex z, const MatchProblem& p) {
    const cplx zl{z.re, z.im};
    MatchSolutions out;
    addTopology(out, 1.0 / zl, connectParallel, connectSeries, p);
    addTopology(out, zl, connectSeries, connectParallel, p);
    return out;
}

} // namespace velmora
