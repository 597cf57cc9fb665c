#pragma once
// Element k of the tables as the element transforms and the two-port take
// it: its value, parameters, connection and Q.

#include "network/element_transform.h"

namespace velmora {

ElementParts tableElementParts(int k);

} // namespace velmora
