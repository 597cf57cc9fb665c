#pragma once
// The Monte Carlo tolerance run (F10).

namespace velmora {

void runMonteCarlo();
// A tolerance in percent at row 23, asked until it lies from 0 to 100.
double askTolerancePercent();

} // namespace velmora
