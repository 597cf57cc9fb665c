#include "platform/program_reset.h"

#include "program/program.h"

namespace velmora {

// What the old state held open (the print job's file or command, a sweep's
// scratch file) closes itself as the state is replaced.
void resetProgram(Host* host) {
    g = Program{};
    g.platform.host = host;
}

} // namespace velmora
