#pragma once
// Test support for the network: a blank chart screen with the small images,
// elements written straight into the tables, and an evaluation.

#include "network/complex.h"

#include <cstdint>
#include <vector>

namespace velmora::test {

struct ElementSpec {
    char kind;
    double value;
    char connection;
    double impedanceParam = 0;
    double velocityFactor = 0;
    double attenuationDbPerM = 0;
};

// A cleared screen, the chart viewport, the small images; Z0, f0 and the
// points per arc as given; no elements and no start point.
void blankChart(double z0Ohm, double f0MHz, double pointsPerArc);
// The start point at gamma (node row 0, drawn), without a start mark.
void setStart(Complex gamma);
// Element k (1-based) written into both tables; elementCount grows to k.
void setElement(int k, const ElementSpec& e);
// Evaluate elements from..elementCount.
void evaluateFrom(int first);
Complex nodeGamma(int k);
// A copy of every screen pixel.
std::vector<uint8_t> screenPixels();
// Number of pixels of the given colour on the screen.
int countColour(int colour);

} // namespace velmora::test
