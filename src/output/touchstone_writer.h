#pragma once
// Writing a frequency sweep as a one-port Touchstone file (version 1.1,
// "# MHz S RI R" Z0), so that other RF tools can read the network's end
// point over frequency.

#include "network/complex.h"

#include <span>
#include <string>

namespace velmora {

// One finished step of a sweep: the frequency and Γ at Z0 there.
struct SweepPoint {
    double fMHz = 0;
    Complex gamma;
};

struct TouchstoneWriting {
    bool ok = false;
    std::string errorText; // why nothing was written
};

// Writes the points, in increasing frequency (a sweep may run downwards, and
// a frequency met more than once is written once, with its last value), each
// number with as many digits as it takes to read back the same double. The
// file is replaced as replaceFileSafely does it, so a failed write leaves the
// target as it was. Nothing is written for no points, a value that is not
// finite, or a Z0 that is not a positive number.
TouchstoneWriting writeTouchstoneFile(const std::string& name, std::span<const SweepPoint> points,
                                      double z0Ohm);

} // namespace velmora
