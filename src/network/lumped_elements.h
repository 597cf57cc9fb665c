#pragma once
// Z, L and C elements in series ("S") or in parallel ("P"): the arc of the
// point while the added impedance or admittance grows from nothing to its
// full value. A series C of 0 pF adds an infinite reactance and a parallel
// L of 0 µH an infinite susceptance: the point is then the open or the short
// circuit, the limit that the conversion to Γ takes.
//
// Every kind's arcs are one loop with that kind's step built in, so that no
// point asks the kind again; the output without drawing is the same
// arithmetic at full size, to the last digit.
//
// An L or C whose row holds a finite quality factor Q (spare3, see
// element_quality.h) adds ωL/Q + jωL or 1/(ωCQ) + 1/(jωC), in parallel the
// admittance of that; its arc is the point while the element grows from
// nothing with its Q fixed. The arc, or the output, of an element looks at
// Q once and then runs the ideal or the lossy step at every point.

#include "network/element_transform.h"

namespace velmora {

// The arcs and the outputs of one kind in series and in parallel.
struct LumpedTransforms {
    ElementArc seriesArc = nullptr;
    ElementArc parallelArc = nullptr;
    ElementOutput seriesOutput = nullptr;
    ElementOutput parallelOutput = nullptr;
    bool takesQuality = false; // an L or C: spare3 may hold its Q
};

extern const LumpedTransforms lumpedImpedance; // R + jX, ohm
extern const LumpedTransforms lumpedInductor;  // L, microhenry
extern const LumpedTransforms lumpedCapacitor; // C, picofarad
// Adds nothing: the arc is the input, through the conversions to z or y.
extern const LumpedTransforms lumpedNothing;

} // namespace velmora
