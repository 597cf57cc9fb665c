// The evaluation of the cascade: every element from evalFirst to evalLast
// erases its old arc and draws its new one from the node before it, then the
// end mark moves to the new end point. Elements before evalFirst keep their
// nodes and arcs from earlier evaluations. Every evaluation leaves the window
// title due.

#include "network/cascade.h"

#include "network/arc_points.h"
#include "network/element_kinds.h"
#include "network/element_output.h"
#include "network/lumped_elements.h"
#include "program/program.h"
#include "ui/screen_layout.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace velmora {

namespace {

bool isDrawn(int k) {
    return g.network.nodeTable[static_cast<size_t>(k)][node::drawn] == 1;
}

// The element numbers an evaluation may touch, whatever the bookkeeping
// holds: 1..8, whole numbers.
int firstElement() {
    const double first = std::ceil(g.network.evalFirst);
    return first > 1 ? static_cast<int>(std::min(first, maxElements + 1.0)) : 1;
}
int lastElement() {
    const double last = std::floor(g.network.evalLast);
    return last < maxElements ? static_cast<int>(std::max(last, 0.0)) : maxElements;
}

// The input of element k: the node before it, moved off the open and short
// circuit points.
Complex elementInput(int k) {
    const auto& before = g.network.nodeTable[static_cast<size_t>(k - 1)];
    return offOpenAndShort({before[node::gammaRe], before[node::gammaIm]});
}

// An element of codes that no transform knows leaves the point where it is.
void passThrough(int k, Complex in) {
    const int n = arcPointCount(g.network.pointsPerArc);
    for (int t = 1; t <= n; ++t) plotArcPoint(k, t, in);
    setArcEnd(k, n);
}

// Runs the arcs the element's kind and connection select, in order: the
// lumped arc of S or P, then the kind's own (a line's). The editor makes
// exactly one match; a damaged element can match two (a T with S or P), and
// then the later arc replaces the earlier one on the screen as it replaces
// its node, so the arc row describes what is drawn. An element that matches
// none passes its input through.
void dispatch(int k, Complex in) {
    const auto& row = g.network.elementTable[static_cast<size_t>(k)];
    const ElementKindRow* kind = elementKindOfLetter(codeCharacter(row[field::kindCode]));
    const auto connection = codeCharacter(row[field::connectionCode]);
    const LumpedTransforms& lumped = lumpedTransformsOf(kind);
    ElementArc matched[3];
    int count = 0;
    if (connection == connectSeries) matched[count++] = lumped.seriesArc;
    if (connection == connectParallel) matched[count++] = lumped.parallelArc;
    if (kind != nullptr && kind->ownArc != nullptr) matched[count++] = kind->ownArc;
    if (count == 0) matched[count++] = passThrough;
    const int points = arcPointCount(g.network.pointsPerArc);
    for (int i = 0; i < count; ++i) {
        if (i > 0) eraseArcPoints(k, points);
        matched[i](k, in);
    }
}

void evaluateElement(int k, int last) {
    auto& drawnFlag = g.network.nodeTable[static_cast<size_t>(k)][node::drawn];
    if (drawnFlag == 0) {
        drawnFlag = 1;
    } else {
        eraseArc(k);
    }
    if (k == last) g.network.drawnPointsPerArc = g.network.pointsPerArc;
    dispatch(k, elementInput(k));
}

} // namespace

void evaluateCascade() {
    // The title shows the end point; the layers above it compose the text.
    g.network.titleDue = 1;
    // Arc positions are chart coordinates: put and erased in the same viewport.
    setChartViewport();
    if (isDrawn(1)) toggleEndMark();
    const int last = lastElement();
    for (int k = firstElement(); k <= last; ++k) evaluateElement(k, last);
    if (!isDrawn(1)) return;
    toggleEndMark();
    g.network.markX = g.network.arcEndX;
    g.network.markY = g.network.arcEndY;
}

void evaluateCascadeFrom(double first) {
    g.network.evalFirst = first;
    g.network.evalLast = g.network.elementCount;
    evaluateCascade();
}

} // namespace velmora
