#pragma once
// The schematic drawing of the network (=).

namespace velmora {

void drawSchematic();

} // namespace velmora
