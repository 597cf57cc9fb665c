#pragma once
// The lumped elements of a matching network: a series reactance or a shunt
// susceptance as the L or C row that has it at f0, in the units of the
// transforms (2π·f0 with f0 in MHz, so µH and pF come out directly), and
// back.

#include "network/match_synthesis.h"

namespace velmora {

// 2π·f0 in radians per microsecond: X = ω·L with L in µH, B = ω·C·1e-6 with C in pF.
double matchOmega(const MatchProblem& p);

// A series reactance in ohm: an inductor for X ≥ 0 (0 µH adds nothing), a
// capacitor below.
MatchElement seriesReactance(double xOhm, const MatchProblem& p);
// A shunt susceptance in siemens: a capacitor for B ≥ 0 (0 pF adds nothing),
// an inductor below.
MatchElement shuntSusceptance(double bSiemens, const MatchProblem& p);

// The reactance (ohm) of a series L or C row, the susceptance (siemens) of a
// parallel one: what the two above were given.
double lumpedReactance(const MatchElement& e, const MatchProblem& p);

} // namespace velmora
