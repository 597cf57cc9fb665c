#pragma once
// A fresh start of the whole program: what the old state held open is
// closed, every table and scalar takes its initial value, and the host the
// run goes on is installed. The program and every test start this way.

namespace velmora {

class Host;

void resetProgram(Host* host);

} // namespace velmora
