#pragma once
// The program's entry: global state, configuration, language, help page and
// picture file, then a new network and the main loop.

namespace velmora {

// Runs the program until a confirmed quit.
void startUp();
// The reset and the first screen of a new network: start-up's last steps,
// and what the restart command runs. Returns to the caller, which goes on in
// the main loop.
void startNewNetwork();
// The images of the trajectory and the marks, drawn once and captured.
void makeSmallImages();

} // namespace velmora
