#pragma once
// ctrl-L: automatic matching of the start point into Z0 at f0, in the prompt
// area.

namespace velmora {

// Refused with a beep without a start point. Asks the kind of match (L an
// L-network, S a shunt stub behind a section, then O open or C shorted, Q a
// quarter-wave transformer behind a section) and says how many solutions
// there are; a digit shows that solution in place of the network, Enter
// keeps the one shown and Esc puts the network back as it was. A load that
// has no solution is said so for three seconds, with a beep.
void synthesiseMatch();

// The prompt area cleared and "No solution" in it for three seconds, with a
// beep: also the band optimiser's answer to a load it cannot improve.
void showNoSolution();

} // namespace velmora
