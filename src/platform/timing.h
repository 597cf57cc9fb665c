#pragma once
// Waits, the clock, the beep and the chance source.

namespace velmora {

void waitSeconds(double seconds);
// Seconds on the host's clock from some fixed moment: real time in the
// window and the page; on the headless host the time its waits add up to,
// so that nothing measured with it depends on the machine's speed.
double clockSeconds();
// A short 800 Hz tone; does not wait for it to end.
void beep();
// Uniform in [0, 1); the same sequence at every start.
double randomUniform();

} // namespace velmora
