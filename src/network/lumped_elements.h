#pragma once
// Z, L and C elements in series ("S") or in parallel ("P"): the arc of the
// point while the added impedance or admittance grows from nothing to its
// full value. A series C of 0 pF adds an infinite reactance and a parallel
// L of 0 µH an infinite susceptance: the point is then the open or the short
// circuit, the limit that the conversion to Γ takes.
//
// The arithmetic of one point is pure (no tables, no screen), so that what
// evaluates the network without drawing it computes each point as the
// drawing transforms do, to the last digit.

#include "network/complex.h"
#include "network/element_setting.h"

namespace velmora {

struct LumpedElement {
    char kind = '\0';
    double value = 0;     // R in ohm, L in microhenry or C in picofarad
    double reactance = 0; // X of a Z element, ohm
};

// Element k as the tables hold it.
LumpedElement lumpedElement(int k);

// Γ of the point at fraction s of a series element whose input impedance,
// normalised to Z0, is zIn.
Complex seriesLumpedPoint(const LumpedElement& e, Complex zIn, double s, const ElementSetting& at);
// The admittance of a Z element's 1/(R + jX) in siemens, each part standing
// in for an exact zero where R or X is 0 (the same for every point).
Complex impedanceElementAdmittance(const LumpedElement& e);
// Γ of the point at fraction s of a parallel element whose input admittance,
// normalised to Z0, is yIn; yZ is impedanceElementAdmittance(e).
Complex shuntLumpedPoint(const LumpedElement& e, Complex yIn, Complex yZ, double s,
                         const ElementSetting& at);

void applySeriesLumped(int k, Complex gammaIn);
void applyShuntLumped(int k, Complex gammaIn);

} // namespace velmora
