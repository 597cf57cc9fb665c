// Not built yet: does nothing.

#include "analysis/monte_carlo.h"

namespace velmora {

void runMonteCarlo() {}

} // namespace velmora
