// Arc points, their erase and the end mark. Every point goes on the screen
// by exclusive-or at the position stored for it, so putting the stored
// positions again restores the chart exactly; a position the chart viewport
// refuses (outside it, or not a number) is refused the same way both times.

#include "network/arc_points.h"

#include "network/chart_limits.h"
#include "platform/screen.h"
#include "program/program.h"

#include <cmath>
#include <cstddef>

namespace velmora {

namespace {

void putArcPointImage(double x, double y) {
    putImage(x, y, g.network.arcPointImage, PutMode::exclusiveOr);
}

void putEndMarkPixel(double x, double y) {
    putImage(x, y, g.network.endMarkImage, PutMode::exclusiveOr);
}

auto& arcRow(int k) {
    return g.network.arcPixels[static_cast<size_t>(k)];
}

} // namespace

int arcPointCount(double pointsPerArc) {
    const double n = std::floor(pointsPerArc + 0.5);
    if (!(n >= 1)) return 1; // NaN as well
    if (n > maxPointsPerArc) return maxPointsPerArc;
    return static_cast<int>(n);
}

// A point that is no number even as a limit (Γ at z = −1, which only a
// negative resistance reaches) stays where the arc was: at the point before
// it, or at the element's input for the first.
Complex arcPointGamma(int k, int t, Complex computed) {
    if (isFiniteComplex(computed)) [[likely]]
        return computed;
    const auto& before = g.network.nodeTable[static_cast<size_t>(t > 1 ? k : k - 1)];
    return {before[node::gammaRe], before[node::gammaIm]};
}

void arcPointPosition(Complex gamma, double& x, double& y) {
    x = 232 * gamma.re + 234;
    y = (-gamma.im) * 172 + 173;
}

void plotArcPoint(int k, int t, Complex computed) {
    const Complex gamma = arcPointGamma(k, t, computed);
    auto& nodeRow = g.network.nodeTable[static_cast<size_t>(k)];
    nodeRow[node::gammaRe] = gamma.re;
    nodeRow[node::gammaIm] = gamma.im;
    double x = 0;
    double y = 0;
    arcPointPosition(gamma, x, y);
    putArcPointImage(x, y);
    auto& row = arcRow(k);
    row[static_cast<size_t>(2 * t)] = x;
    row[static_cast<size_t>(2 * t + 1)] = y;
}

void setArcEnd(int k, int n) {
    const auto& row = arcRow(k);
    g.network.arcEndX = row[static_cast<size_t>(2 * n)];
    g.network.arcEndY = row[static_cast<size_t>(2 * n + 1)];
}

void eraseArcPoints(int k, int count) {
    const auto& row = arcRow(k);
    for (int t = 1; t <= count; ++t)
        putArcPointImage(row[static_cast<size_t>(2 * t)], row[static_cast<size_t>(2 * t + 1)]);
}

void eraseArc(int k) {
    eraseArcPoints(k, arcPointCount(g.network.drawnPointsPerArc));
}

void toggleEndMark() {
    const double x = g.network.arcEndX;
    const double y = g.network.arcEndY;
    putEndMarkPixel(x - 1, y - 1);
    putEndMarkPixel(x + 1, y + 1);
    putEndMarkPixel(x - 1, y + 1);
    putEndMarkPixel(x + 1, y - 1);
}

} // namespace velmora
