// Not built yet.

#include "network/regulation.h"

namespace velmora {

void raiseValue(int) {}
void lowerValue(int) {}
void raiseImpedanceParam(int) {}
void lowerImpedanceParam(int) {}
void cycleRegulationStep() {}

} // namespace velmora
