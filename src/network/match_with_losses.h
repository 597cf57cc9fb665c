#pragma once
// The L-networks of two lumped elements with the losses of their L and C:
// an element of finite Q is ωL/Q + jωL or 1/(ωCQ) + 1/(jωC), as the
// two-port holds it, and the network still ends on the chart centre at f0.
//
// The closed form of the ideal L-network, with the loss in it. An element
// of a given kind moves the point along a fixed direction as its value
// grows: a series element adds |X|·(1/Q ± j) to the impedance, a shunt one
// |B|·(±j)/(1 ± j/Q) to the admittance (the sign that of the reactance or
// susceptance, which also fixes the kind and with it the Q). Shunt first,
// the load's admittance y plus t·a must be the admittance of 1 - τ·b, whose
// series element then ends on the centre: 1/(1 - τ·b) is a circle through
// the origin, y + t·a a ray, and the two meet where a quadratic in τ has a
// root; series first is the same with the load's impedance and the roles of
// impedance and admittance swapped. Every pair of kinds is solved, and every
// pair of roots with t, τ ≥ 0 is a network: all of them, so that where none
// is found there is none with that Q. A Q of 0 (ideal) in it is the ideal
// closed form. Of each topology the two that let the most power reach the
// load are offered (as many as the ideal closed form has at most).
//
// Every load the ideal closed form matches has lossy networks too (a lossy
// element is in the end a resistor, and every load has a resistance or a
// conductance of at most 1); a load with no resistance to match still has
// none: a lossy network could end on the centre, but nothing would reach
// the load.

#include "network/match_synthesis.h"

namespace velmora {

// Below this |Γ| at f0, evaluated by the two-port of the rows, a lossy
// network counts as ending on the centre.
inline constexpr double lossyMatchedGamma = 1e-9;

// Whether new L or C elements have a finite Q.
bool hasLossyLumpedParts(const MatchProblem& p);

// The lossy L-networks of the load z (normalised), shunt element first and
// then series element first, each the least lossy first; an element of
// nothing is left out, and a network found twice is offered once.
MatchSolutions lossyLumpedSolutions(Complex z, const MatchProblem& p);

} // namespace velmora
