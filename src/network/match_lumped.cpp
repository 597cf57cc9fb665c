// Lumped matching elements from their reactance or susceptance, and back.

#include "network/match_lumped.h"

#include "network/network_state.h"

namespace velmora {

namespace {

MatchElement lumped(char kind, double value, char connection) {
    MatchElement e;
    e.kindCode = static_cast<unsigned char>(kind);
    e.value = value + 0.0; // a zero without its sign
    e.connectionCode = static_cast<unsigned char>(connection);
    return e;
}

} // namespace

double matchOmega(const MatchProblem& p) {
    return (p.pi * 2) * p.f0MHz;
}

MatchElement seriesReactance(double xOhm, const MatchProblem& p) {
    // Zero, of either sign, goes to the inductor, so the capacitor's formula never divides by
    // zero; an X that is no number falls through and addMatchSolution drops the network.
    if (xOhm >= 0) return lumped(kindInductor, xOhm / matchOmega(p), connectSeries);
    // X is negative here, so C comes out positive: −50 ohm at 100 MHz gives 1/(628.3·50·1e-6),
    // about 31.8 pF.
    return lumped(kindCapacitor, -1 / (matchOmega(p) * xOhm * 1e-6), connectSeries);
}

MatchElement shuntSusceptance(double bSiemens, const MatchProblem& p) {
    if (bSiemens >= 0)
        return lumped(kindCapacitor, bSiemens / (matchOmega(p) * 1e-6), connectParallel);
    // With B = −0.02 S at 100 MHz, L is 1/(628.3·0.02), about 0.08 µH.
    return lumped(kindInductor, -1 / (matchOmega(p) * bSiemens), connectParallel);
}

// A kind other than L is taken as a C, and a connection other than series as parallel. The sign
// comes back from the kind, as the row's value is not negative.
double lumpedReactance(const MatchElement& e, const MatchProblem& p) {
    const bool inductor = codeCharacter(e.kindCode) == kindInductor;
    const double w = matchOmega(p);
    if (codeCharacter(e.connectionCode) == connectSeries)
        return inductor ? w * e.value : -1 / (w * e.value * 1e-6);
    return inductor ? -1 / (w * e.value) : w * e.value * 1e-6;
}

} // namespace velmora
