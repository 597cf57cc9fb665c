#pragma once
// Closed-form matching of a load into Z0 at f0: the L-networks of two lumped
// elements, the single shunt stub behind a line section, and the quarter-wave
// transformer behind a line section. Every solution comes as element rows in
// the element table's own encoding, element 1 at the load, so that the
// cascade evaluated from the load ends at the chart centre.

#include "network/complex.h"

#include <array>

namespace velmora {

enum class MatchKind { lNetwork, openStub, shortedStub, quarterWave };

struct MatchProblem {
    Complex startGamma; // the load, as the start point holds it
    double z0Ohm = 0;
    double f0MHz = 0;
    double lightSpeed = 0; // metre·MHz
    double pi = 0;         // the program's, in every 2π of the transforms
    // The Q new L and C elements get, constant over frequency (the element
    // rows' spare3); 0 for ideal ones.
    double inductorQuality = 0;
    double capacitorQuality = 0;
};

// One element row: the fields of the element table and of its parameter
// table, as the element editor stores them.
struct MatchElement {
    double kindCode = 0;       // 'Z', 'L', 'C' or 'T' as a character code
    double value = 0;          // µH, pF or metres
    double connectionCode = 0; // 'S', 'P' or '0'..'4' as a character code
    double impedanceParam = 0; // the line impedance of a T, ohm
    double velocityFactor = 0;
    double attenuationDbPerM = 0;
    double quality = 0; // the Q of an L or C (spare3), 0 for an ideal one
};

inline constexpr int matchElements = 2;
inline constexpr int maxMatchSolutions = 4;

struct MatchSolution {
    std::array<MatchElement, matchElements> elements{}; // rows 1 and 2
    int elementCount = matchElements;                   // 1 where the other element is none
};

struct MatchSolutions {
    int count = 0;
    std::array<MatchSolution, maxMatchSolutions> solutions{};
};

// Below this |Γ| the load counts as matched already.
inline constexpr double matchedGamma = 1e-9;
// Beyond this SWR a load counts as a pure reactance, which no lossless
// network matches: what resistance it shows is the roundings of Γ.
inline constexpr double losslessSwr = 1e6;

// Whether a load has resistance to match: |Γ| below 1 and an SWR within
// losslessSwr (false for no number).
bool hasResistanceToMatch(Complex gamma);

// Every solution of the kind, in this order: the L-networks shunt element
// first, then series element first (only those that exist), each with the
// positive root first - the point between the two elements of positive
// susceptance after a shunt element, of positive reactance after a series
// one. A load on the unit circle of resistance (of conductance) needs only
// the series (shunt) element that cancels its reactance: that network is
// offered once, as one element, among the series (shunt) first ones. Then
// the stubs and the quarter-wave transformers by the length of the line
// section, the shorter first. None for a load already matched, one whose real part is
// negative or of an SWR beyond losslessSwr, or one that is no number.
//
// With a finite Q for L or C the L-networks are those with the losses of
// their elements (network/match_with_losses), in the same order.
MatchSolutions matchSolutions(MatchKind kind, const MatchProblem& p);

// s joins the list, unless the list is full or a row holds no number.
void addMatchSolution(MatchSolutions& out, const MatchSolution& s);

} // namespace velmora
