#pragma once
// The Monte Carlo tolerance run (F10).

namespace velmora {

void runMonteCarlo();

} // namespace velmora
