// Analyses that are not built yet: they do nothing.

#include "analysis/frequency_sweep.h"
#include "analysis/monte_carlo.h"

namespace velmora {

void runFrequencySweep() {}
void stepFrequencyUp() {}
void stepFrequencyDown() {}
void runMonteCarlo() {}

} // namespace velmora
