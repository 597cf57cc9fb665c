#pragma once
// Data of the frequency sweep and the Monte Carlo run: the recorded marks and
// the nominal copies of the element tables.

#include <array>
#include <cstdint>

namespace velmora {

inline constexpr int markBufferCapacity = 5000;

struct AnalysisState {
    std::array<std::array<int16_t, 2>, markBufferCapacity + 1> markBuffer{}; // (x, y) chart pixels
    double markCount = 0;                                                    // valid entries
    std::array<std::array<double, 3>, 11> nominalParams{};   // element parameters during a run
    std::array<std::array<double, 6>, 11> nominalElements{}; // element fields during a run
};

} // namespace velmora
