#include "shell/program.h"

namespace velmora {

Program g;

} // namespace velmora
