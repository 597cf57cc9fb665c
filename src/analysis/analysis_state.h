#pragma once
// Data of the frequency sweep and the Monte Carlo run: the recorded marks,
// the values typed for a run and the nominal copies of the element tables.

#include <array>
#include <cstdint>

namespace velmora {

inline constexpr int markBufferCapacity = 5000;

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
};

} // namespace velmora
