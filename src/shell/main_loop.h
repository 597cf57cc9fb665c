#pragma once
// The main loop: one key per pass, dispatched to its command, with the
// deferred readout and evaluation; the confirmation prompt, restart and quit.

#include <string>

namespace velmora {

// Passes until a confirmed quit, serving pending function keys between them.
void mainLoop();
// One pass: poll, dispatch, deferred jobs.
void mainLoopPass();
// The blinking "Press <Y> to confirm" prompt; the key that ended it, or ""
// when none came within its 100 blink cycles.
std::string askConfirmation();
void restartCommand();
void quitProgram();
// What ending the program does besides leaving the loop: the exit repeat
// rate. Also run when the window is closed.
void finishProgram();

} // namespace velmora
