#pragma once
// The keys that step element values, impedance parameters and the step.

namespace velmora {

void raiseValue(int k);
void lowerValue(int k);
void raiseImpedanceParam(int k);
void lowerImpedanceParam(int k);
void cycleRegulationStep();

} // namespace velmora
