#pragma once
// The start point (the load) at a frequency of a band. The forms with a C
// or an L and a measured load follow the frequency as a sweep step puts
// them there; a point given in a fixed form (Γ, R+jX, G+jB) stays where it
// is, or, where the band's answer says so, behaves as its resistance
// (conductance) with the one C or L that gives its reactance (susceptance)
// at f0: in series for Γ and R+jX, in parallel for G+jB.

#include "chart/band_state.h"
#include "network/complex.h"

namespace velmora {

// The answer about the load, while it belongs to the start point as it
// stands; unanswered for a new start point.
BandLoadModel bandLoadModel();
void answerBandLoadModel(BandLoadModel model);
// The start point follows the frequency, by its form or by the answer.
bool bandLoadFollowsFrequency();

// Γ of the start point at fMHz as a sweep step puts it there (the form's
// point nudged by the readout's display), the standing point for a fixed
// form. Draws nothing and changes nothing.
Complex sweptStartPoint(double fMHz);
// Γ of the start point at fMHz as the band takes it: swept, or by the
// element the answer chose.
Complex bandLoadAt(double fMHz);

} // namespace velmora
