#pragma once
// Writing a frequency sweep as a one-port Touchstone file (version 1.1,
// "# MHz S RI R" Z0), so that other RF tools can read the network's end
// point over frequency.

#include "network/complex.h"
#include "output/network_file_store.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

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

// The same file from points handed over one at a time, already in
// increasing frequency (of several at one frequency the last one counts),
// for a sweep too long to hold in memory: the lines go to the new file as
// they come, and finish puts it in place of the old one. The refusals are
// those of writeTouchstoneFile, and points out of order are refused too.
class TouchstoneFileWriter {
  public:
    TouchstoneFileWriter(std::string name, double z0Ohm);
    ~TouchstoneFileWriter();
    TouchstoneFileWriter(const TouchstoneFileWriter&) = delete;
    TouchstoneFileWriter& operator=(const TouchstoneFileWriter&) = delete;

    void add(const SweepPoint& point);
    // The same with the point's three numbers as this writer writes them,
    // with a blank between ("f re im"), from a caller that has them already.
    void add(const SweepPoint& point, std::string_view numbers);
    TouchstoneWriting finish();

  private:
    void writeLine(const SweepPoint& point, std::string_view numbers);
    void flushText();

    std::string name_;
    double z0Ohm_;
    std::unique_ptr<FileReplacement> file_; // made with the first point
    std::string text_;                      // lines not yet handed to the file
    std::optional<SweepPoint> held_;        // the last point, until the next one's frequency
    std::string heldNumbers_;               // its numbers' text, when handed over
    size_t points_ = 0;
    bool notFinite_ = false;
    bool outOfOrder_ = false;
};

} // namespace velmora
