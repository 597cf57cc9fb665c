// The + and - keys: the design frequency stepped by hand, through the
// regulation keys' element 0.

#include "analysis/frequency_sweep.h"

#include "chart/regulation.h"

namespace velmora {

void stepFrequencyUp() {
    raiseValue(0);
}

void stepFrequencyDown() {
    lowerValue(0);
}

} // namespace velmora
