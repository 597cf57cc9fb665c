// Not built yet: does nothing.

#include "analysis/frequency_sweep.h"

namespace velmora {

void runFrequencySweep() {}

} // namespace velmora
