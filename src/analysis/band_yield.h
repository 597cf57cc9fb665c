#pragma once
// The band yield of a Monte Carlo run (F10) with the band view on: every
// trial's worst SWR over bandYieldFrequencies equally spaced frequencies of
// the view's band, the network evaluated as a sweep step evaluates it (one
// point per arc, no drawing), the start point taken as the band takes it.
// It draws no random number, so the trials are the same with the view on or
// off.

#include "analysis/analysis_state.h"

#include <string>

namespace velmora {

// A new run: active for a Monte Carlo run while the band view is on, its
// frequencies and the start point at each fixed for the run.
void beginBandYield(RunKind kind);
// The trial whose values the tables hold: its band-worst SWR tallied.
void recordBandYieldTrial();
// The worst SWR over the band's frequencies of the network the tables hold
// (infinite where an end point has no finite SWR).
double bandWorstSwr();
// What the run's summary adds: ", band yield 75.0/98.2/100.0% at
// SWR<=1.5/2/3, worst band SWR 2.31"; empty without a band yield.
std::string bandYieldSummary();

} // namespace velmora
