// Commands of the network that are not built yet: they do nothing.

#include "network/cascade.h"
#include "network/regulation.h"

namespace velmora {

void evaluateCascade() {}
void raiseValue(int) {}
void lowerValue(int) {}
void raiseImpedanceParam(int) {}
void lowerImpedanceParam(int) {}
void cycleRegulationStep() {}

} // namespace velmora
