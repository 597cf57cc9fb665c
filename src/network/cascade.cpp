// Not built yet.

#include "network/cascade.h"

namespace velmora {

void evaluateCascade() {}

} // namespace velmora
