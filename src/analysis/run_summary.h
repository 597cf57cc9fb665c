#pragma once
// The summary of a finished sweep or Monte Carlo run, in the program's
// language, which the window title shows until the next evaluation.

#include <string>

namespace velmora {

// The summary of the last run from its tally, e.g. "Monte Carlo: 300 trials,
// yield 87.3% at SWR<=2, worst SWR 2.41", with " (ESC)" or " (buffer full)"
// when it ended early.
std::string runSummary();
// The summary kept in lastRunSummary and shown in the title. The run's own
// evaluations leave no end point due: the summary stands until the next one.
void showRunSummary();

} // namespace velmora
