// Analyses that are not built yet: they do nothing.

#include "analysis/frequency_sweep.h"
#include "analysis/monte_carlo.h"

namespace velmora {

void runFrequencySweep() {}
void runMonteCarlo() {}

} // namespace velmora
