// Writing a sweep as a one-port Touchstone file.
//
//   orderedPoints ...... increasing frequency
//   TouchstoneFileWriter the comment, the option line and the data lines, as
//                        the points come, into a file replaced safely
//   writeTouchstoneFile  checks, then the points through the writer

#include "output/touchstone_writer.h"

#include "platform/shortest_number.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace velmora {

namespace {

// The lines gather up to this size before they go to the file.
constexpr size_t textChunk = 1 << 16;

bool isFinitePoint(const SweepPoint& p) {
    return std::isfinite(p.fMHz) && std::isfinite(p.gamma.re) && std::isfinite(p.gamma.im);
}

bool positiveNumber(double v) {
    return std::isfinite(v) && v > 0;
}

// Sorted by frequency; of several points at one frequency the last one
// measured comes last.
std::vector<SweepPoint> orderedPoints(std::span<const SweepPoint> points) {
    std::vector<SweepPoint> ordered(points.begin(), points.end());
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const SweepPoint& a, const SweepPoint& b) { return a.fMHz < b.fMHz; });
    return ordered;
}

TouchstoneWriting refused(const std::string& text) {
    return {false, text};
}

} // namespace

TouchstoneFileWriter::TouchstoneFileWriter(std::string name, double z0Ohm)
    : name_(std::move(name)), z0Ohm_(z0Ohm) {}

TouchstoneFileWriter::~TouchstoneFileWriter() = default;

// Frequencies must increase from line to line: a point followed by one at
// its frequency is left out, so each point waits for the next. A negative
// frequency, which a sweep can pass through, has no place in the file (its
// reader refuses one): left out as well.
void TouchstoneFileWriter::add(const SweepPoint& point) {
    add(point, {});
}

void TouchstoneFileWriter::add(const SweepPoint& point, std::string_view numbers) {
    if (point.fMHz < 0) return;
    ++points_;
    if (!isFinitePoint(point)) notFinite_ = true;
    if (held_ && point.fMHz < held_->fMHz) outOfOrder_ = true;
    if (notFinite_ || outOfOrder_ || !positiveNumber(z0Ohm_)) return;
    if (held_ && held_->fMHz != point.fMHz) writeLine(*held_, heldNumbers_);
    held_ = point;
    heldNumbers_.assign(numbers);
}

// The numbers' text once made, by the caller or here.
void TouchstoneFileWriter::writeLine(const SweepPoint& point, std::string_view numbers) {
    if (!file_) {
        file_ = std::make_unique<FileReplacement>(name_);
        text_.reserve(textChunk + 128);
        text_ = "! VELMORA frequency sweep: the network's end point, referenced to Z0\r\n";
        text_ += "# MHz S RI R ";
        appendShortestNumber(text_, z0Ohm_);
        text_ += "\r\n";
    }
    if (numbers.empty()) {
        appendShortestNumber(text_, point.fMHz);
        text_ += ' ';
        appendShortestNumber(text_, point.gamma.re);
        text_ += ' ';
        appendShortestNumber(text_, point.gamma.im);
    } else {
        text_ += numbers;
    }
    text_ += "\r\n";
    if (text_.size() >= textChunk) flushText();
}

void TouchstoneFileWriter::flushText() {
    file_->write(text_);
    text_.clear();
}

// A new file that is not committed goes with its replacement, at once.
TouchstoneWriting TouchstoneFileWriter::finish() {
    TouchstoneWriting written{true, ""};
    if (points_ == 0) {
        written = refused("no sweep points to write");
    } else if (notFinite_) {
        written = refused("a sweep point is not a finite number");
    } else if (!positiveNumber(z0Ohm_)) {
        written = refused("Z0 is not a positive number");
    } else if (outOfOrder_) {
        written = refused("the sweep points are not in increasing frequency");
    } else {
        writeLine(*held_, heldNumbers_);
        flushText();
        if (!file_->commit()) written = refused("the file cannot be written");
    }
    held_.reset();
    file_.reset();
    return written;
}

TouchstoneWriting writeTouchstoneFile(const std::string& name, std::span<const SweepPoint> points,
                                      double z0Ohm) {
    if (points.empty()) return refused("no sweep points to write");
    if (!std::all_of(points.begin(), points.end(), isFinitePoint))
        return refused("a sweep point is not a finite number");
    if (!positiveNumber(z0Ohm)) return refused("Z0 is not a positive number");
    TouchstoneFileWriter writer(name, z0Ohm);
    for (const SweepPoint& p : orderedPoints(points)) writer.add(p);
    return writer.finish();
}

} // namespace velmora
