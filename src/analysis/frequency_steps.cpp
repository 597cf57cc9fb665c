// The f0 step keys. Not built yet.

#include "analysis/frequency_sweep.h"

namespace velmora {

void stepFrequencyUp() {}
void stepFrequencyDown() {}

} // namespace velmora
