#pragma once
// The steps a sweep keeps for its report line and its Touchstone file. They
// gather in a buffer that goes, whenever it is full, to a scratch file beside
// the report (or the Touchstone file), so a sweep of a million steps holds no
// more than the buffer in memory. They are read back in the order run for
// the report's list of steps, and in increasing frequency for the SWR band
// and the Touchstone file: a sweep whose frequencies never fall (or never
// rise) is read forwards (or backwards); only one that went both ways (an f0
// of 0 answered with a frequency behind it) is sorted in memory.

#include "analysis/analysis_state.h"
#include "network/complex.h"

#include <functional>
#include <span>

namespace velmora {

// Ready for a new sweep, nothing kept; `keep`: the sweep keeps its steps.
void startKeepingSteps(bool keep);
// One step kept, unless runStepCapacity steps are kept already.
void keepRunStep(const RunStep& step);
// 0 while every kept step can be read back; otherwise the error number of
// the write or read that lost one.
int keptStepsError();

// The kept steps in the order run, a batch at a time. False when they cannot
// be read back (keptStepsError tells why) or when visit returns false.
bool forEachKeptStep(const std::function<bool(std::span<const RunStep>)>& visit);

// A kept frequency, met once or more.
struct KeptFrequency {
    double fMHz = 0;
    Complex last;           // Γ of the last step run at it
    bool anyFinite = false; // a step at it had a finite Γ...
    Complex lastFinite;     // ...and this was the last one's
};
// Every finite kept frequency once, in increasing order. False when the
// steps cannot be read back.
bool forEachKeptFrequency(const std::function<void(const KeptFrequency&)>& visit);

} // namespace velmora
