#pragma once
// The benchmarks' networks, written straight into the element tables.

#include "network/cascade.h"
#include "platform/program_reset.h"
#include "program/program.h"
#include "shell/start_up.h"
#include "ui/language.h"
#include "ui/screen_layout.h"

#include <array>
#include <cstddef>
#include <span>

namespace velmora::bench {

struct Element {
    char kind;
    double value;
    char connection;
    double impedanceParam, velocityFactor, attenuationDbPerM;
};

// The eight-element network of the cascade benchmarks, at 144 MHz: every
// kind of element, three lossy lines.
inline constexpr std::array<Element, 8> mixedNetwork{{
    {'C', 12, 'P', 0, 0, 0},
    {'L', 0.047, 'S', 0, 0, 0},
    {'T', 0.31, '0', 75, 0.66, 0.4},
    {'Z', 33, 'S', -12, 0, 0},
    {'T', 0.12, '2', 50, 0.8, 0.1},
    {'L', 0.22, 'P', 0, 0, 0},
    {'T', 0.09, '3', 60, 0.7, 0.2},
    {'C', 27, 'S', 0, 0, 0},
}};

// Elements 1..n of the tables from the list, the element count n.
inline void putElements(std::span<const Element> elements) {
    for (size_t k = 1; k <= elements.size(); ++k) {
        const Element& e = elements[k - 1];
        g.network.elementTable[k][field::kindCode] = e.kind;
        g.network.elementTable[k][field::value] = e.value;
        g.network.elementTable[k][field::connectionCode] = e.connection;
        g.network.elementParams[k] = {e.impedanceParam, e.velocityFactor, e.attenuationDbPerM};
    }
    g.network.elementCount = static_cast<double>(elements.size());
}

// The mixed network on the English chart screen with its small images,
// from a reset program, at the points per arc given, and evaluated: its arcs
// are on the screen, as after any change.
inline void setUpMixedNetwork(double pointsPerArc) {
    resetProgram(nullptr);
    g.ui.language.assign(1, 'E');
    loadLanguageTexts();
    drawScreenFrame();
    showKeyLegend();
    g.network.selectedElement = 9;
    makeSmallImages();
    g.network.z0Ohm = 50;
    g.network.f0MHz = 144;
    g.network.pointsPerArc = g.network.drawnPointsPerArc = pointsPerArc;
    g.chart.cfgPointsPerArc = pointsPerArc;
    g.network.nodeTable[0] = {0.31, -0.44, 1};
    putElements(mixedNetwork);
    g.network.evalFirst = 1;
    g.network.evalLast = g.network.elementCount;
    evaluateCascade();
}

// The same, every L and C with a quality factor (Q 50 in spare3), evaluated
// again.
inline void setUpLossyMixedNetwork(double pointsPerArc) {
    setUpMixedNetwork(pointsPerArc);
    for (size_t k = 1; k <= mixedNetwork.size(); ++k) {
        const char kind = mixedNetwork[k - 1].kind;
        if (kind == 'L' || kind == 'C') g.network.elementTable[k][field::spare3] = 50;
    }
    g.network.evalFirst = 1;
    g.network.evalLast = g.network.elementCount;
    evaluateCascade();
}

} // namespace velmora::bench
