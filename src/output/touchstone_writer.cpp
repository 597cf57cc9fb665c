// Writing a sweep as a one-port Touchstone file.
//
//   orderedPoints ...... increasing frequency
//   numberText ......... the shortest text that reads back as the same double
//   fileText ........... the comment, the option line and the data lines
//   writeTouchstoneFile  checks, then the file replaced safely

#include "output/touchstone_writer.h"

#include "output/network_file_store.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <vector>

namespace velmora {

namespace {

bool isFinitePoint(const SweepPoint& p) {
    return std::isfinite(p.fMHz) && std::isfinite(p.gamma.re) && std::isfinite(p.gamma.im);
}

// Sorted by frequency; of several points at one frequency the last one
// measured comes last.
std::vector<SweepPoint> orderedPoints(std::span<const SweepPoint> points) {
    std::vector<SweepPoint> ordered(points.begin(), points.end());
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const SweepPoint& a, const SweepPoint& b) { return a.fMHz < b.fMHz; });
    return ordered;
}

std::string numberText(double v) {
    std::array<char, 32> text{};
    const auto result = std::to_chars(text.data(), text.data() + text.size(), v);
    return {text.data(), result.ptr};
}

// Frequencies must increase from line to line: a point followed by one at
// its frequency is left out.
std::string fileText(const std::vector<SweepPoint>& points, double z0Ohm) {
    std::string text = "! VELMORA frequency sweep: the network's end point, referenced to Z0\r\n";
    text += "# MHz S RI R " + numberText(z0Ohm) + "\r\n";
    for (size_t i = 0; i < points.size(); ++i) {
        const SweepPoint& p = points[i];
        if (i + 1 < points.size() && points[i + 1].fMHz == p.fMHz) continue;
        text += numberText(p.fMHz) + " " + numberText(p.gamma.re) + " " + numberText(p.gamma.im) +
                "\r\n";
    }
    return text;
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
    if (!replaceFileSafely(name, fileText(orderedPoints(points), z0Ohm)))
        return refused("the file cannot be written");
    return {true, ""};
}

} // namespace velmora
