#pragma once
// Waits, the beep and the chance source.

namespace velmora {

void waitSeconds(double seconds);
// A short 800 Hz tone; does not wait for it to end.
void beep();
// Uniform in [0, 1); the same sequence at every start.
double randomUniform();

} // namespace velmora
