#pragma once
// Reading a measured one-port from a Touchstone file (.s1p, versions 1.1 and
// 2.0) as network analysers write them.
//
// A version 1.1 file of a field solver may give each data line its own port
// impedance in a comment after it ("! Port Impedance 49.85 0"); such a file
// is read as referenced to those impedances, and its points come out
// referenced to the option line's R like any other file's. Only a file with
// a positive real port impedance for every data line is read.
//
// Only regular files are opened: a named pipe, a device or a folder gets the
// answer of a file that cannot be opened, and opening never waits.
// The reader is bounded, so that no file can make it run long or take much
// memory: a line may hold at most maxLineBytes bytes, a file at most
// maxFileBytes bytes and maxDataLines data lines. Real analyser files stay far
// below all three (a 100 001-point sweep is some 5 MB in 100 001 lines of
// about 50 bytes).

#include "chart/chart_state.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace velmora {

// What reading one file gave. The measurement is always a fresh one, so a
// refused file costs the caller nothing of a measurement read before: it
// takes `load` over only when `ok` is true.
struct TouchstoneReading {
    bool ok = false;
    MeasuredLoad load;     // frequencies in MHz, S as re/im, the reference
    long errorLine = 0;    // 1-based line of the fault; 0: the file as a whole
    std::string errorText; // what is wrong there, in a few words
};

inline constexpr size_t touchstoneMaxLineBytes = 8192;          // without the line end
inline constexpr uint64_t touchstoneMaxFileBytes = 64ull << 20; // 64 MiB
inline constexpr long touchstoneMaxDataLines = 1000000;
// The largest |S| taken: 60 dB of reflection gain, far beyond a passive or a
// mildly active one-port; a larger value is a damaged file, and its square
// would reach the end of the arithmetic's range on the way to the chart.
inline constexpr double touchstoneMaxMagnitude = 1000;

// Reads the one-port Touchstone file `name`.
TouchstoneReading readTouchstoneFile(const std::string& name);

// "NAME, line N: TEXT" (or "NAME: TEXT" for a fault of the whole file), the
// message for a refused file.
std::string describeTouchstoneError(const std::string& name, const TouchstoneReading& reading);

} // namespace velmora
