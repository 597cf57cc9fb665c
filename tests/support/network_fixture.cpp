/*
 * Lets tests build a cascade by writing the shared network tables directly. After blankChart,
 * setStart and setElement fill the rows, evaluateFrom runs the evaluation and nodeGamma reads a
 * result.
 */
#include "support/network_fixture.h"

#include "network/cascade.h"
#include "network/small_images.h"
#include "platform/screen.h"
#include "program/program.h"
#include "ui/screen_layout.h"

#include <algorithm>
#include <cstddef>

namespace velmora::test {

void blankChart(double z0Ohm, double f0MHz, double pointsPerArc) {
    setGraphicsMode();
    setChartViewport();
    makeNetworkImages();
    g.network.z0Ohm = z0Ohm;
    g.network.f0MHz = f0MHz;
    g.network.pointsPerArc = g.network.drawnPointsPerArc = pointsPerArc;
    g.chart.cfgPointsPerArc = pointsPerArc;
}

void setStart(Complex gamma) {
    auto& row = g.network.nodeTable[0];
    row[node::gammaRe] = gamma.re;
    row[node::gammaIm] = gamma.im;
    row[node::drawn] = 1;
}

void setElement(int k, const ElementSpec& e) {
    auto& row = g.network.elementTable[static_cast<size_t>(k)];
    row[field::kindCode] = e.kind;
    row[field::value] = e.value;
    row[field::connectionCode] = e.connection;
    auto& params = g.network.elementParams[static_cast<size_t>(k)];
    params[param::impedanceParam] = e.impedanceParam;
    params[param::velocityFactor] = e.velocityFactor;
    params[param::attenuationDbPerM] = e.attenuationDbPerM;
    // The count never shrinks here: setting element 3 and then 1 leaves it at 3, and skipped rows
    // keep what they held.
    g.network.elementCount = std::max(g.network.elementCount, static_cast<double>(k));
}

void evaluateFrom(int first) {
    evaluateCascadeFrom(first);
}

Complex nodeGamma(int k) {
    // Row 0 is the start point, so row k belongs to element k without an offset.
    const auto& row = g.network.nodeTable[static_cast<size_t>(k)];
    return {row[node::gammaRe], row[node::gammaIm]};
}

std::vector<uint8_t> screenPixels() {
    return g.platform.screen.pixels;
}

int countColour(int colour) {
    const auto& p = g.platform.screen.pixels;
    // Pixels are bytes, so the colour is narrowed to match: 256 would count as 0.
    return static_cast<int>(std::count(p.begin(), p.end(), static_cast<uint8_t>(colour)));
}

} // namespace velmora::test
