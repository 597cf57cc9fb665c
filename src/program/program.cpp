#include "program/program.h"

namespace velmora {

Program g;

} // namespace velmora
