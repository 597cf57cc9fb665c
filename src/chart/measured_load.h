#pragma once
// The measured load: a one-port measurement held in the global data area and
// its reflection coefficient at the design frequency and the reference
// impedance.

#include "network/complex.h"
#include "output/touchstone_reader.h"

#include <cstdint>

namespace velmora {

// Where f0 lies with respect to the measured frequencies.
enum class MeasuredRange : int16_t {
    inside, // between the lowest and the highest measured frequency, both included
    below,  // under the lowest: the lowest frequency's value holds
    above,  // over the highest: the highest frequency's value holds
    none,   // no measurement has been read
};

struct MeasuredGamma {
    Complex gamma; // at Z0
    MeasuredRange range = MeasuredRange::none;
};

// Takes the reading's measurement over when the file was read; a refused
// file leaves the measurement held so far as it was. True when taken.
bool takeMeasuredLoad(TouchstoneReading& reading);

// Γ at z0Ohm of the measured load at f0MHz: S interpolated linearly in its
// real and imaginary parts between the two nearest measured frequencies, the
// nearer end's value outside them. Allocates nothing: it runs once per step of
// a sweep.
MeasuredGamma measuredGammaAt(double f0MHz, double z0Ohm);

} // namespace velmora
