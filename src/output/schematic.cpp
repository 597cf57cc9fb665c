// The schematic. Not built yet: the command does nothing.

#include "output/schematic.h"

namespace velmora {

void drawSchematic() {}

} // namespace velmora
