#include "platform/program_reset.h"

#include "platform/printer.h"
#include "program/program.h"

namespace velmora {

void resetProgram(Host* host) {
    // An open print job would otherwise leave its file or command behind.
    closePrinter();
    g = Program{};
    g.platform.host = host;
}

} // namespace velmora
