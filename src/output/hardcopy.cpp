// Not built yet: does nothing.

#include "output/hardcopy.h"

namespace velmora {

void printScreen() {}

} // namespace velmora
