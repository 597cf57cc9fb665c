/*
 * Reads Γ from the node row of the last element in use, and turns a Γ into its standing wave
 * ratio.
 */
#include "network/end_point.h"

#include "program/program.h"

#include <cmath>
#include <cstddef>
#include <limits>

namespace velmora {

// Rows 1..elementCount, whatever a damaged file left in the count.
Complex endPointGamma() {
    const auto row = static_cast<size_t>(elementRowsInUse(g.network.elementCount));
    const auto& point = g.network.nodeTable[row];
    return {point[node::gammaRe], point[node::gammaIm]};
}

double endPointSwr(Complex gamma) {
    const double magnitude = std::sqrt(gamma.re * gamma.re + gamma.im * gamma.im);
    if (std::isnan(magnitude)) return magnitude;
    // A magnitude of 1 would divide by zero and a larger one give a negative ratio; 0.5 gives 1.5
    // / 0.5 = 3.
    if (magnitude >= 1) return std::numeric_limits<double>::infinity();
    return (1 + magnitude) / (1 - magnitude);
}

} // namespace velmora
