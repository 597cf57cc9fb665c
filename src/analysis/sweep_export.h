#pragma once
// The last finished sweep as a one-port Touchstone file: the input
// reflection of the whole network (the trajectory's end point) at every
// swept frequency, so that other RF tools can read the network.

#include <string>

namespace velmora {

// Writes the kept steps of the sweep just finished to the Touchstone path,
// whether the sweep ended by itself, by ESC or at the full buffer: the steps
// it ran are measurements all the same. A step whose end point is no number
// (after a singular element) is left out, as a Touchstone file cannot hold
// it. A sweep without a step to write, or a file that cannot be written,
// leaves the file as it was and is named on the standard error stream; the
// program goes on.
void exportSweep();

// Empty when the Touchstone file can be written at `path`; otherwise why
// not. Nothing on the disk changes.
std::string sweepExportPathProblem(const std::string& path);

} // namespace velmora
