// Writing a sweep as a one-port Touchstone file.
//
//   orderedPoints ...... increasing frequency, one point per frequency
//   numberText ......... the shortest text that reads back as the same double
//   writeLines ......... the comment, the option line and the data lines
//   writeTouchstoneFile  checks, a temporary file beside the target, rename

#include "output/touchstone_writer.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace velmora {

namespace {

bool isFinitePoint(const SweepPoint& p) {
    return std::isfinite(p.fMHz) && std::isfinite(p.gamma.re) && std::isfinite(p.gamma.im);
}

// Frequencies must increase from line to line: sorted, and of several points
// at one frequency the last one measured.
std::vector<SweepPoint> orderedPoints(std::span<const SweepPoint> points) {
    std::vector<SweepPoint> ordered(points.begin(), points.end());
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const SweepPoint& a, const SweepPoint& b) { return a.fMHz < b.fMHz; });
    std::vector<SweepPoint> once;
    once.reserve(ordered.size());
    for (const SweepPoint& p : ordered) {
        if (!once.empty() && once.back().fMHz == p.fMHz)
            once.back() = p;
        else
            once.push_back(p);
    }
    return once;
}

std::string numberText(double v) {
    std::array<char, 32> text{};
    const auto result = std::to_chars(text.data(), text.data() + text.size(), v);
    return {text.data(), result.ptr};
}

bool writeLine(std::FILE* file, const std::string& line) {
    return std::fputs(line.c_str(), file) >= 0 && std::fputs("\r\n", file) >= 0;
}

bool writeLines(std::FILE* file, const std::vector<SweepPoint>& points, double z0Ohm) {
    if (!writeLine(file, "! VELMORA frequency sweep: the network's end point, referenced to Z0"))
        return false;
    if (!writeLine(file, "# MHz S RI R " + numberText(z0Ohm))) return false;
    for (const SweepPoint& p : points) {
        const std::string line =
            numberText(p.fMHz) + " " + numberText(p.gamma.re) + " " + numberText(p.gamma.im);
        if (!writeLine(file, line)) return false;
    }
    return true;
}

// The temporary file gets the permissions a newly created target would have.
void giveUsualPermissions(int fd) {
    const mode_t mask = umask(0);
    umask(mask);
    fchmod(fd, 0666 & ~mask);
}

// Everything into the open temporary file and onto the disk, then closed.
bool writeAndClose(int fd, const std::vector<SweepPoint>& points, double z0Ohm) {
    std::FILE* file = fdopen(fd, "wb");
    if (file == nullptr) {
        close(fd);
        return false;
    }
    const bool written =
        writeLines(file, points, z0Ohm) && std::fflush(file) == 0 && fsync(fd) == 0;
    return std::fclose(file) == 0 && written;
}

TouchstoneWriting refused(const std::string& text) {
    return {false, text};
}

} // namespace

TouchstoneWriting writeTouchstoneFile(const std::string& name, std::span<const SweepPoint> points,
                                      double z0Ohm) {
    if (points.empty()) return refused("no sweep points to write");
    if (!std::all_of(points.begin(), points.end(), isFinitePoint))
        return refused("a sweep point is not a finite number");
    if (!std::isfinite(z0Ohm) || z0Ohm <= 0) return refused("Z0 is not a positive number");
    const std::vector<SweepPoint> ordered = orderedPoints(points);
    std::string temporary = name + ".XXXXXX";
    const int fd = mkstemp(temporary.data());
    if (fd < 0) return refused("the file cannot be written");
    giveUsualPermissions(fd);
    if (!writeAndClose(fd, ordered, z0Ohm) || std::rename(temporary.c_str(), name.c_str()) != 0) {
        std::remove(temporary.c_str());
        return refused("the file cannot be written");
    }
    return {true, ""};
}

} // namespace velmora
