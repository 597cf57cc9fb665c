#pragma once
// The start point taken from a measured one-port load (a Touchstone .s1p
// file): ctrl-T, the command line's --s1p, the refresh that makes it follow
// f0, and the link a network file keeps to its measurement.

#include "chart/chart_state.h"

#include <cstdint>
#include <string>

namespace velmora {

// ctrl-T: a numbered measurement file (data path, number, ".s1p") becomes the
// start point. A file that is missing or that is no readable one-port file
// leaves everything as it was and says so in the prompt area.
void askMeasuredStart();

// The measurement already held (one named on the command line) becomes the
// start point. It follows f0 like any measured start; it names no numbered
// file, so a network file keeps it as the fixed point only.
void startFromMeasurement();

// The measured start point at the current f0: the point, the trajectory and
// the readout, and in the status cell whether f0 lies below ("<") or above
// (">") the measured frequencies, where the nearer end's value holds.
void refreshMeasuredStart();

// The name of a numbered measurement file as typed: the data path, the number
// exactly as typed, ".s1p". Empty when the typed number holds a ".".
std::string measuredFileName(const std::string& typed);

// The file number a network file keeps for the measurement typed as `typed`
// (value `value`): the number when the typed text is its plain digits, so
// that the name can be made again from the number; 0 otherwise ("005" or
// "5E0" name files that the number 5 does not).
double measurementLinkNumber(const std::string& typed, double value);

// What following a loaded network's link to its measurement gave.
enum class MeasurementLink : int16_t {
    none,    // the number names no measurement file (no link)
    linked,  // read: the start point follows f0 again
    missing, // the file is gone: the start point stays the fixed point
    refused, // the file is no readable one-port file: the fixed point too
};

// What reading a measurement file gave, and for a file that gave none
// (missing or refused) why: its name, ": " and the reason.
struct MeasurementRead {
    MeasurementLink link = MeasurementLink::none;
    std::string problem;
};

// Reads the measurement of file number `number` and, when it is read, makes
// the start point follow it (start mode 6). Nothing changes otherwise.
MeasurementRead followMeasurementLink(double number);

// For a link that could not be followed (missing or refused): the refusal
// reported (the beep, the reason on the standard error stream and in the
// window title) and the message in the prompt area for three seconds.
// Nothing for the others.
void showMeasurementRefusal(const MeasurementRead& read);

} // namespace velmora
