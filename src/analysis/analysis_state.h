#pragma once
// Data of the frequency sweep and the Monte Carlo run: the recorded marks,
// the values typed for a run and the nominal copies of the element tables,
// and what the last run gave for its report.

#include "network/complex.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace velmora {

inline constexpr int markBufferCapacity = 5000;
// A sweep keeps at most this many steps for its report and its Touchstone
// file (some 24 MB, reserved once); the steps after it are counted but not
// kept. A sweep across 9 GHz in steps of 0.01 MHz fits.
inline constexpr size_t runStepCapacity = 1000000;

enum class RunKind : int16_t { sweep, monteCarlo };
enum class RunEnding : int16_t { done, escape, bufferFull };

// One step of a run: the frequency and the network's end point there.
struct RunStep {
    double fMHz = 0;
    Complex gamma;
};

// Figures of the run in progress, kept up at every step whether a report is
// asked or not (the window title shows them).
struct RunTally {
    RunKind kind = RunKind::sweep;
    RunEnding ending = RunEnding::done;
    double stepsRun = 0;    // frequencies or trials evaluated
    double withinSwr15 = 0; // steps whose end point has SWR <= 1.5
    double withinSwr2 = 0;  // ... <= 2
    double withinSwr3 = 0;  // ... <= 3
    double worstSwr = 0;    // infinity once an end point had no finite SWR
    double bestSwr = std::numeric_limits<double>::infinity();
    double bestSwrMHz = 0; // the frequency of the best SWR
};

struct AnalysisState {
    // Recorded marks of the last run, replayed by the erase key
    std::array<std::array<int16_t, 2>, markBufferCapacity + 1> markBuffer{}; // (x, y) chart pixels
    double markCount = 0;                                                    // valid entries

    // Frequency sweep, typed anew for every sweep
    double sweepStartMHz = 0;
    double sweepStopMHz = 0;
    double sweepStepMHz = 0;
    double savedF0MHz = 0; // f0 before the sweep, put back at its end

    // Monte Carlo run, typed anew for every run: tolerances as fractions
    double tolZ = 0;                                       // resistance and reactance of Z elements
    double tolC = 0;                                       // capacitance of C elements
    double tolL = 0;                                       // inductance of L elements
    double tolLineLength = 0;                              // length of T elements
    double tolLineImpedance = 0;                           // characteristic impedance of T elements
    double trialCount = 0;                                 // N, 0..99999
    std::array<std::array<double, 3>, 11> nominalParams{}; // element parameters during a run
    std::array<std::array<double, 6>, 11> nominalElements{}; // element fields during a run

    // Reports of finished runs (empty paths: not asked for)
    std::string reportPath;          // one JSON line appended per finished run
    std::string sweepTouchstonePath; // the last finished sweep as a one-port file
    RunTally runTally;               // the run in progress, then the last one
    bool keepRunSteps = false;       // this run keeps its steps in runSteps
    std::vector<RunStep> runSteps;   // reserved once at runStepCapacity
    std::string lastRunSummary;      // a line on the last finished run, for the title
};

} // namespace velmora
