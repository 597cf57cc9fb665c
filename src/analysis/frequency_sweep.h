#pragma once
// The frequency sweep and the f0 step keys.

namespace velmora {

void runFrequencySweep();
void stepFrequencyUp();
void stepFrequencyDown();

} // namespace velmora
