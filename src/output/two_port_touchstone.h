#pragma once
// Writing the matching network alone as a two-port Touchstone file
// (version 1.1, "# MHZ S RI R" Z0): its S-parameters over frequency, port 1
// on the source side and port 2 at the load (the start point).

#include "network/two_port.h"
#include "output/touchstone_writer.h"

#include <span>
#include <string>

namespace velmora {

// The network's chain matrix (normalised to Z0) at one frequency.
struct TwoPortPoint {
    double fMHz = 0;
    ChainMatrix chain;
};

// The S-parameters of a chain matrix normalised to Z0, both ports at Z0.
struct ScatteringMatrix {
    std::complex<double> s11;
    std::complex<double> s21;
    std::complex<double> s12;
    std::complex<double> s22;
};
ScatteringMatrix scatteringOfChain(const ChainMatrix& m);

// Writes the points (in strictly increasing positive frequency) as the file
// `name`, each number as its shortest exact text, replaced as
// replaceFileSafely does it. Nothing is written for no points, points out of
// order, a value that is not finite or a Z0 that is not a positive number.
TouchstoneWriting writeTwoPortTouchstone(const std::string& name,
                                         std::span<const TwoPortPoint> points, double z0Ohm);

} // namespace velmora
