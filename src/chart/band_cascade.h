#pragma once
// The network's end point at any frequency of a band, evaluated as a sweep
// step evaluates it (every element at one point per arc) without drawing,
// without the tables' node rows and without allocating.

#include "network/complex.h"
#include "network/element_transform.h"
#include "network/network_state.h"

#include <array>

namespace velmora {

// The rows in use as the element outputs read them.
struct BandCascade {
    int elementCount = 0;
    std::array<ElementOutput, maxElements> outputs{};
    std::array<ElementParts, maxElements> parts{};
    double z0Ohm = 0;
    double pi = 0;
    double lightSpeed = 0;
};

// The network as the tables hold it now.
BandCascade bandCascadeOfTables();
// The end point at fMHz with the start point at load there.
Complex bandCascadeEnd(const BandCascade& c, Complex load, double fMHz);

} // namespace velmora
