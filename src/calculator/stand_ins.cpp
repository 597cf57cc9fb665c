// The calculator is not built yet: its key does nothing.

#include "calculator/calculator.h"

namespace velmora {

void runCalculator() {}

} // namespace velmora
