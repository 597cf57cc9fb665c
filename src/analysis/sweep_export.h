#pragma once
// The last finished sweep as a one-port Touchstone file: the input
// reflection of the whole network (the trajectory's end point) at every
// swept frequency, so that other RF tools can read the network.

#include "analysis/analysis_state.h"
#include "output/touchstone_writer.h"

#include <string>
#include <string_view>

namespace velmora {

// Writes the kept steps of the sweep just finished to the Touchstone path,
// whether the sweep ended by itself, by ESC or at the full buffer: the steps
// it ran are measurements all the same. A step whose end point is no number
// (after a singular element) is left out, as a Touchstone file cannot hold
// it. A sweep without a step to write, or a file that cannot be written,
// leaves the file as it was and is named on the standard error stream; the
// program goes on.
void exportSweep();

// True when the kept steps in the order run are in the file's order: their
// frequencies never fell. The file can then be written as the report line
// is, from the same pass over the steps and the same texts of the numbers.
bool sweepExportFollowsRunOrder();

// The Touchstone file of exportSweep from the kept steps handed over in the
// order run (when sweepExportFollowsRunOrder), each with its numbers' text
// ("f re im"): each frequency once, with its last finite end point.
class SweepExportInRunOrder {
  public:
    SweepExportInRunOrder();
    void addStep(const RunStep& step, std::string_view numbers);
    // The file written, or the reason on stderr, as exportSweep does.
    void finish();

  private:
    void closeFrequency();

    TouchstoneFileWriter writer_;
    bool open_ = false;      // a frequency is being gathered...
    double fMHz_ = 0;        // ...this one
    bool anyFinite_ = false; // a step at it had a finite Γ...
    SweepPoint lastFinite_;  // ...the last one
    std::string numbers_;    // its numbers' text
};

// Empty when the Touchstone file can be written at `path`; otherwise why
// not. Nothing on the disk changes.
std::string sweepExportPathProblem(const std::string& path);

} // namespace velmora
