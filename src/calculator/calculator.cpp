// Not built yet: does nothing.

#include "calculator/calculator.h"

namespace velmora {

void runCalculator() {}

} // namespace velmora
