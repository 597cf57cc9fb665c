#pragma once
// The program's entry: global state, configuration, language, help page and
// picture file, then a new network and the main loop.

#include <string>

namespace velmora {

// Runs the program until a confirmed quit.
void startUp();
// The reset and the first screen of a new network: start-up's last steps,
// and what the restart command runs. Returns to the caller, which goes on in
// the main loop.
void startNewNetwork();
// The reset of a new network: the circle state, f0 = 1, the prompt area's
// flag, no elements, no evaluation range, the readout at the cursor, start
// mode 0 and nothing drawn. The element rows stay as they are.
void resetNetwork();
// The images of the trajectory and the marks, drawn once and captured.
void makeSmallImages();
// The first line of every network file.
std::string networkFileSignature();

} // namespace velmora
