#pragma once
// The matching networks made of lines: a section of Z0 from the load, then
// a shunt stub or a quarter-wave transformer.

#include "network/complex.h"
#include "network/match_synthesis.h"

namespace velmora {

// A section to the unit-conductance circle, then an open or shorted stub in
// parallel that cancels the susceptance there; the shorter section first.
MatchSolutions stubSolutions(Complex gamma, MatchKind kind, const MatchProblem& p);
// A section to the maximum or the minimum of the standing wave, then a λ/4
// line of √(Z0·R); the shorter section first.
MatchSolutions quarterWaveSolutions(Complex gamma, const MatchProblem& p);

} // namespace velmora
