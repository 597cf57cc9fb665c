// Not built yet: does nothing.

#include "output/network_files.h"

namespace velmora {

void saveNetwork() {}
void loadNetwork() {}

} // namespace velmora
