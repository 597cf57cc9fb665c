#pragma once
// The program-wide rule for failing steps: a step whose arithmetic fails
// (division by zero, overflow, an invalid operation) leaves the variable it
// was to set unchanged, and execution goes on with the next step.

#include <cmath>

namespace velmora {

// Store v into target only when it is a finite number; true when stored.
inline bool assignFinite(double& target, double v) {
    if (!std::isfinite(v)) return false;
    target = v;
    return true;
}

} // namespace velmora
